#pragma once

namespace velmora {

// The control states of a label run, on the list print window and both list windows:
// EnterRunMode hides or disables what could start a second run, change the list or close
// a window, and shows the stop buttons; LeaveRunMode undoes it. Windows that are not open
// are left alone.
class ListRunMode {
public:
    static void EnterRunMode();
    static void LeaveRunMode();
};

} // namespace velmora
