#pragma once

#include <QString>

namespace velmora {

class Hauptmaske;

// The menu items of the main window that open tools, print and information windows.
class MainMenus {
public:
    static void install(Hauptmaske& hm);

    static void menuauto(Hauptmaske& hm);
    static void menusilabas(Hauptmaske& hm);
    static void menuvalor(Hauptmaske& hm);
    static void menucalc(Hauptmaske& hm);
    static void progshow(Hauptmaske& hm);
    static void menuconfig(Hauptmaske& hm);
    static void menuetqconf(Hauptmaske& hm);
    static void menusenha(Hauptmaske& hm);
    static void menumaladata(Hauptmaske& hm);
    static void malaprint(Hauptmaske& hm);
    static void infoprint(Hauptmaske& hm);
    static void confimp(Hauptmaske& hm);
    // The sentence a printout with nowhere to go ends its message with: how to print into a
    // PDF file, named by the commands that choose the printer.
    static QString printerChoiceHint();
    static void Homepage(Hauptmaske& hm);
    static void direitos(Hauptmaske& hm);

    // The leading number of a value text; the decimal sign may be a point or a comma.
    static double leadingValue(const QString& text);
    // The calculator beside the address book's own program file.
    static QString calculatorPath();
};

} // namespace velmora
