#pragma once

#include <QString>

namespace orbendal {

class Styles;

// The colour and font buttons of the settings window: each opens the colour or font
// dialog preset with the current value and writes the choice straight into the controls
// of the main window, the lists and the window's own previews. A cancelled dialog
// changes nothing.
class StyleButtons {
public:
    // Wires every colour and font button of the window.
    static void install(Styles& w);
    // The click of one button by its name; false for a name that is no style button.
    static bool click(Styles& w, const QString& button);

    // The clock display's font size is capped so the display keeps its height.
    static constexpr double MaxClockFontSize = 16;
};

} // namespace orbendal
