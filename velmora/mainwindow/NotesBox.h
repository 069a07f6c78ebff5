#pragma once

namespace velmora {

class Hauptmaske;
// The notes box of the main window: its focus rules in browse and edit mode, the font
// dialog and the printing by its mouse buttons, the print commands for the notes and the
// extra information, and the long-text view of the extra information.
class NotesBox {
public:
    static void install(Hauptmaske& hm);

    static void gotFocus(Hauptmaske& hm);
    static void lostFocus(Hauptmaske& hm);
    static void mouseDown(Hauptmaske& hm, int button);
    // Prints the notes (the selection when there is one) through the print dialog.
    static void BermerkungDrucken(Hauptmaske& hm);
    static void printExtraInformation(Hauptmaske& hm);
};

} // namespace velmora
