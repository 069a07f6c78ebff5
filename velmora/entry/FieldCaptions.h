#pragma once

namespace velmora {

class Hauptmaske;

// Naming the extra fields, loading and saving caption files, the font size of the boxes.
class FieldCaptions {
public:
    static void install(Hauptmaske& hm);
    static void beschreibungClick(int index);
    static void beschreibungnumClick(int index);
    static void beschreibungMouseMove(int index);
    static void abrirdenominacaoClick();
    static void salvardenClick();
    static void Image4Click();
    static void Image4DblClick();
};

} // namespace velmora
