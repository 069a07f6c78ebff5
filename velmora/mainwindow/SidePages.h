#pragma once

namespace velmora {

class Hauptmaske;

// The four side pages of the main window (bank, e-mail and numbers, telephones, linked
// documents) and the linked-addresses window: one toggle button each, at most one page
// open, the page placed over the notes box and styled like the entry boxes when it opens.
class SidePages {
public:
    static void install(Hauptmaske& hm);

    static void bankButton(Hauptmaske& hm);      // Command1
    static void numbersButton(Hauptmaske& hm);   // Command4
    static void phonesButton(Hauptmaske& hm);    // Command3d4
    static void documentsButton(Hauptmaske& hm); // Command3D2
    static void addressesButton(Hauptmaske& hm); // Command3
    // Closes the bank, numbers and phones pages and the navigator before a tool opens.
    static void HidePagesForPrint(Hauptmaske& hm);
};

} // namespace velmora
