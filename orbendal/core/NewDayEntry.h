#pragma once

#include "platform/db/Status.h"

namespace orbendal {

class Hauptmaske;

// Every calendar day gets its entry: at start and when the clock sees a new day, today's
// entry is looked up and, when missing, made from the new-day template and stored.
class NewDayEntry {
public:
    // daysInDateOrder: DayRs was just sorted by date, so today's day is found by its place;
    // otherwise the days are sorted by date first, as the file holds them now.
    static void EnsureTodayEntry(Hauptmaske& w, bool daysInDateOrder = false);
    // Looks up the date of the date box: "OK" (free) or "FOUND" (now the current row) in
    // Label18; a look-up that could not read says neither and returns why. daysInDateOrder
    // as above.
    static plat::db::Status CheckEntryDateFree(Hauptmaske& w, bool daysInDateOrder = false);

    // A day put off for a file that is left is not made in another: it is dropped, and the
    // status line's word that it waits for the file goes with it.
    static void dropPendingDay();

private:
    // The day cannot be made now (why): it stays pending for the next chance, and the
    // status line says why meanwhile.
    static void putOff(Hauptmaske& w, const plat::db::Status& why);
    static void PrepareNewDayEntry(Hauptmaske& w);
    // True when the day was stored and the days sorted by date again.
    static bool SaveNewDayEntry(Hauptmaske& w, bool daysInDateOrder);
};

} // namespace orbendal
