#pragma once

#include "platform/db/Status.h"

#include <QString>
#include <QtGlobal>

namespace orbendal {

class mesviewer;

// What the month overview's day cells do: a press shows feedback; a click opens the day's
// entry in the main window, or with "Neu" first creates it from the new-day template when
// it has none. Only a real date with a four-digit year is ever stored.
class MonthDayRecords {
public:
    static void install(mesviewer& v);

    static void cellClicked(mesviewer& v, int index);
    // With "Neu": makes the chosen day when it is missing. False when it could not be looked
    // up (the user was told, the day shown stays): the click is done. A day that is there is
    // left to the click's look-up.
    static bool CreateOrOpenChosenDay(mesviewer& v);
    // True when a type box of the main window is ticked; otherwise says so.
    static bool CheckTypeMarked();
    // The days anew in calendar order, as the main window's re-sort makes them.
    static plat::db::Status ReopenDaysByDate();
    // Whether the file holds a day of that date now (not the days as read before).
    static plat::db::Result<bool> onFile(const QString& date);
    // The day of that date cannot be looked up or shown, and why.
    static void tellCannotShow(const QString& date, const plat::db::Status& why);

private:
    // DayRs on the day of that date the file holds now (true), found among the days as read
    // or, stored by another program since, after they were read again; false when the file
    // holds none (the set stays where it was); why, when the days or the file cannot be read.
    static plat::db::Result<bool> toDayOnFile(const QString& date);
    // The running number of the last day, read on a copy of the day set (0 without days).
    static plat::db::Result<qint64> lastNumber();
};

} // namespace orbendal
