#pragma once

namespace orbendal {

class Hauptmaske;

// The main window's clock: time, today's date, the day counter of the shown day and the
// change of the calendar day, which makes the new day's entry.
class DayClock {
public:
    static void tick(Hauptmaske& w);
    // The counter changed: relabels the today button and recolours the date, weekday and
    // title boxes.
    static void counterChanged(Hauptmaske& w);
};

} // namespace orbendal
