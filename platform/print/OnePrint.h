#pragma once

#include <QString>

namespace plat::print {

// One print at a time. A print lets the windows run between its pages (DoEvents), and what the
// user does then may be another print command: that one must put nothing into the running
// print's job and leave it the choices confirmed for it. The window runtime marks each such turn
// of the windows; a print belongs to the turn it began in, and a print command given in a turn
// inside it finds the printer busy (Printer(), printRunning()).
class OnePrint {
public:
    // While it lives, the windows have a turn inside the work that runs now (DoEvents).
    class WindowsTurn {
    public:
        WindowsTurn();
        ~WindowsTurn();
        WindowsTurn(const WindowsTurn&) = delete;
        WindowsTurn& operator=(const WindowsTurn&) = delete;
    };

    // How many turns of the windows are open now, one inside the other: 0 outside every one.
    static int turn();
    // What a print command given while another print runs is told.
    static QString busyWords();
};

} // namespace plat::print
