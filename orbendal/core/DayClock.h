#pragma once

#include <QDate>

namespace orbendal {

class Hauptmaske;

// The main window's clock: time, today's date, the day counter of the shown day and the
// change of the calendar day, which makes the new day's entry.
class DayClock {
public:
    static void tick(Hauptmaske& w);
    // The header's date: weekday, day, month and year of today, whatever day is shown.
    static void showToday(Hauptmaske& w, const QDate& today);
    // The counter changed: relabels the today button and recolours the date, weekday and
    // title boxes.
    static void counterChanged(Hauptmaske& w);
};

} // namespace orbendal
