#pragma once

namespace orbendal {

class Styles;

// The two looks of the main window's clock and date display: black on light grey and
// cyan on black, both in 12-point bold with labels 288 twips high. The settings window's
// "Systemzeit dunkel" chooses between them.
class ClockStyles {
public:
    static void relogioBranco();
    static void relogioPreto();
    // The click of "Systemzeit dunkel": the dark look while set, the light one when
    // cleared; the window's clock preview follows.
    static void darkSwitched(Styles& w);
};

} // namespace orbendal
