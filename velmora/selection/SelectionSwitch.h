#pragma once

namespace velmora {

// The main window's selection switch outside editing: opens the selection window and
// then switches the selection on, off or to another condition, as the window was left.
class SelectionSwitch {
public:
    static void run();
    // The indicator's states.
    static void showNoSelection();
    static void showActive();
    static void showDeactivated();
};

} // namespace velmora
