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
    // The right mouse button on the note template: the font dialog for the selection.
    static void formatSelection(Styles& w);
};

} // namespace orbendal
