#pragma once

#include <QString>

namespace velmora {

class Hauptmaske;

// The keyboard of the main window: Esc, the paging keys and F1 to F12 mapped onto its
// buttons and menu items, one map in browse mode and another while an entry is open.
// The key still reaches the focused control afterwards.
class MainWindowKeys {
public:
    static void install(Hauptmaske& hm);
    static void keyDown(Hauptmaske& hm, int keyCode);
    // The F1 texts: every line ends in a carriage return.
    static QString browseHelp(bool dialerVisible);
    static QString editHelp(bool newOpen, bool changeOpen);
};

} // namespace velmora
