#pragma once

#include <QString>

namespace orbendal {

class Hauptmaske;

// What the planner's views add to the main window: its layout, function keys and key help,
// the menu button row, hints, dragging by the top panel, the picture of the day, the
// buttons of the two lists and the month overview, and following the shown day in them.
class MainWindowViews {
public:
    static void install(Hauptmaske& w);

    // The key help for browse or edit mode, lines ended by a carriage return.
    static QString helpText(bool editing);
    static void keyDown(Hauptmaske& w, int& key);
    static void menuClicked(Hauptmaske& w, int index);
};

} // namespace orbendal
