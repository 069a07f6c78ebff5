#pragma once

namespace orbendal {

class Styles;

// The settings window's own behaviour: its previews taken from the main window when it
// loads, closing by "Beenden" or Esc (hidden, never unloaded: it holds live settings),
// the F1 help and its buttons.
class StylesWindow {
public:
    static void install(Styles& w);
    static void LoadPreviewsFromMainWindow(Styles& w);
};

} // namespace orbendal
