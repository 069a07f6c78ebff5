#pragma once

namespace velmora {

class Hauptmaske;

// Wires the frame of the main window (layout, side pages, bank actions, keys and exit,
// menus, status line, clock and privacy screen, notes box); the program's registry runs
// it when the window loads.
class MainWindowFrame {
public:
    static void install(Hauptmaske& hm);
};

} // namespace velmora
