#pragma once

namespace orbendal {

class mesviewer;

// What the month overview's day cells do: a press shows feedback; a click opens the day's
// entry in the main window, or with "Neu" first creates it from the new-day template when
// it has none. Only a real date with a four-digit year is ever stored.
class MonthDayRecords {
public:
    static void install(mesviewer& v);

    static void cellClicked(mesviewer& v, int index);
    static void CreateOrOpenChosenDay(mesviewer& v);
    // True when a type box of the main window is ticked; otherwise says so.
    static bool CheckTypeMarked();
    // The days anew in calendar order, as the main window's re-sort makes them.
    static void ReopenDaysByDate();
};

} // namespace orbendal
