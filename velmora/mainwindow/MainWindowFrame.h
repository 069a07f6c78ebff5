#pragma once

namespace velmora {

class Hauptmaske;

// Wires the frame of the main window (layout, side pages, bank actions, keys and exit,
// menus, status line, clock and privacy screen, notes box) and then the entry editing's
// handlers when that library is part of the program.
class MainWindowFrame {
public:
    static void install(Hauptmaske& hm);
};

} // namespace velmora
