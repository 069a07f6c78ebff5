#pragma once

namespace velmora {

class Hauptmaske;

// The layout of the main window on every change of its size, and the notes button in the
// status line that enlarges the notes box to the entry panel's full height and back.
class MainWindowResize {
public:
    static void install(Hauptmaske& hm);

    // One layout pass for the window's current outer size (nothing while minimized).
    static void layoutPass(Hauptmaske& hm);
    // Click of SSCommand3.
    static void notesButton(Hauptmaske& hm);
    // The notes box is enlarged while its Top is 0.
    static bool notesEnlarged(const Hauptmaske& hm);

    static constexpr double kMinHeight = 10700;
    static constexpr double kMinWidth = 12000;
};

} // namespace velmora
