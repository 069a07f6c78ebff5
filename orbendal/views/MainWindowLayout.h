#pragma once

namespace orbendal {

class Hauptmaske;

// How the planner's main window arranges itself: panels on the right, the note and its
// fourteen extra fields on the left, the menu button row along the top; and the extra
// fields shown or hidden.
class MainWindowLayout {
public:
    // The resize rules: run on every change of the window's size.
    static void resize(Hauptmaske& w);
    // Header row, extra fields under the note and menu button row, from the present sizes.
    static void BotaoPosicao(Hauptmaske& w);
    // Command1: extra fields shown ("E") or hidden ("V"); the settings window's box follows.
    static void toggleFields(Hauptmaske& w);
    // Command3: all fields shown.
    static void showAllFields(Hauptmaske& w);
    // The fourteen extra fields out of sight (the last-change box stays).
    static void hideExtraFields(Hauptmaske& w);
    // The window-size buttons get their normal pictures back.
    static void imgorg(Hauptmaske& w);
    // The picture button's icon: the calendar while browsing, the picture while editing.
    static void ShowCalendarIcon(Hauptmaske& w);
    static void ShowPictureIcon(Hauptmaske& w);

    static constexpr double MinWidth = 9500;
    static constexpr double MinHeight = 7000;
};

} // namespace orbendal
