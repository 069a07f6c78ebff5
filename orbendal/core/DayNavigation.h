#pragma once

#include "platform/db/Database.h"
#include "platform/db/Status.h"

namespace orbendal {

class Hauptmaske;

// Moving between days: first, previous, next, last, today, and the re-sort by date.
class DayNavigation {
public:
    static void first(Hauptmaske& w);
    static void previous(Hauptmaske& w);
    static void next(Hauptmaske& w);
    static void last(Hauptmaske& w);
    // The today button: finds the day of the system date and shows it, with a notice
    // while the window is shown; without one, the last day.
    static void today(Hauptmaske& w);
    // The second half of today: shows the day a find of todayKey() has just put DayRs on,
    // or says there is none. For a caller that has made that same find already, while
    // findsWithoutSort held.
    static void showToday(Hauptmaske& w, bool found);
    // The date text today's day is found by.
    static QString todayKey();
    // The today button finds in the set as it stands (no re-sort first).
    static bool findsWithoutSort(const Hauptmaske& w);
    // Rebuilds DayRs in calendar order of the date texts and shows the latest day. A
    // failure leaves DayRs as it was.
    static plat::db::Status SortDaysByDate(Hauptmaske& w);
    // The days of a day table in calendar order of their date texts.
    static plat::db::Result<plat::db::Recordset> daysByDate(plat::db::Database& db, const QString& table);
};

} // namespace orbendal
