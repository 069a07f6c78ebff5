#pragma once

namespace velmora {

class Hauptmaske;

// The entry's e-mail addresses and web page on the numbers page: the two e-mail buttons
// hand a new message to the desktop's mail program, the home-page button starts the
// program registered for the address (right button: chooses that program).
class EntryLinks {
public:
    static void install(Hauptmaske& hm);

    // Opens the numbers page over the notes box; editFocusBox is the box that gets the
    // focus while an entry is open for input.
    static void OpenNumbersPanel(Hauptmaske& hm, int editFocusBox);
    // SSCommand2 (box 0) and SSCommand7 (box 1).
    static void mailButton(Hauptmaske& hm, int box);
    // SSCommand5, mouse button 1 or 2.
    static void homepageButton(Hauptmaske& hm, int button);
};

} // namespace velmora
