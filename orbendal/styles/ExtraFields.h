#pragma once

namespace orbendal {

class Styles;

// The settings window's switch "12 Felder unter dem Haupttext sichtbar": the main window's
// extra fields laid out in a grid under a shortened note, or hidden with the note taking
// their height.
class ExtraFields {
public:
    // Runs whenever the switch's value changes: a click, the stored setting at start-up
    // or the main window's own field button.
    static void ArrangeExtraFields(Styles& w);

    // How much lower than the main window the note is in either layout.
    static constexpr double GridMargin = 3414 + 250;
    static constexpr double HiddenMargin = 1744;
};

} // namespace orbendal
