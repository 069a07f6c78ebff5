#pragma once

#include <QString>

namespace velmora {

class Hauptmaske;

// The seven entry types: naming them, the type filter and its release, the serial
// letters by type, the focus and hints of the type boxes.
class EntryTypes {
public:
    static void install(Hauptmaske& hm);
    static void menutipoClick();
    static void Command6Click(); // OK of the naming boxes
    static void Command2Click(); // Abbrechen of the naming boxes
    static void SelectorClick(int index);
    static void InfoTipoClick();
    static void Command3D8Click();
    // The like-pattern of one type: "1" at the type, "?" elsewhere.
    static QString patternFor(int index);
};

} // namespace velmora
