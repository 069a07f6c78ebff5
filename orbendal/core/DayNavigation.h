#pragma once

#include "platform/db/Database.h"
#include "platform/db/Status.h"

#include <QDate>
#include <optional>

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
    // Finds today's day and shows it (showToday): true. A find that cannot read leaves the
    // day shown and says so: false.
    static bool lookUpToday(Hauptmaske& w, bool inDateOrder);
    // The today button right after SortDaysByDate succeeded: today's day is found by its
    // place in the date order.
    static void todayAfterSort(Hauptmaske& w);
    // The same right after today's day was stored through DayRs and the days sorted: no day
    // had today's date before, so the find gives the day just stored.
    static void todayMade(Hauptmaske& w);
    // The date text today's day is found by.
    static QString todayKey();
    // The notice that today's day is missing from the days.
    static QString todayMissingNotice();
    // The today button finds in the set as it stands (no re-sort first).
    static bool findsWithoutSort(const Hauptmaske& w);
    // DayRs stands in calendar order of the date texts: sorted so, no day saved since.
    static bool daysInDateOrder(const Hauptmaske& w);
    // The days were read in calendar order of their date texts (daysByDate); days added
    // since may stand at their end.
    static bool sortedByDate(const plat::db::Recordset& days);
    // Puts DayRs in calendar order of the date texts and shows the latest day: days sorted
    // so take the days added through them in, others are sorted again. A failure leaves
    // DayRs as it was.
    static plat::db::Status SortDaysByDate(Hauptmaske& w);
    // In days just sorted by date (daysByDate), finds the day findFirst with
    // DayDate::criterion(key) finds for the date text key of day, reading only the days that
    // can be it: those whose date text sorts before every date, and those of that date.
    // True: days stands on it; false: there is none and days did not move; the failure of
    // the first read that failed (the search stops there: it is no "not there"); nothing
    // when this way does not serve (a key not of the form dd.mm.yyyy for day, too many
    // days without a date).
    static std::optional<plat::db::Result<bool>> findInDateOrder(plat::db::Recordset& days, const QDate& day,
                                                                 const QString& key);
    // The day findFirst with DayDate::criterion(key) finds: true when days stands on it,
    // false when there is none, the failure when a read failed (never taken for "not
    // there"). Days just sorted by date (inDateOrder) are looked up by place where that
    // serves.
    static plat::db::Result<bool> findDate(plat::db::Recordset& days, const QString& key, bool inDateOrder);
    // The days of a day table in calendar order of their date texts.
    static plat::db::Result<plat::db::Recordset> daysByDate(plat::db::Database& db, const QString& table);
};

} // namespace orbendal
