#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>

namespace orbendal {

// What the date-range window lists: every day from the first day with the start date to
// the next day with the end date, in the day set's order, with one free field's values
// and their total; and the rules of its date and field boxes.
class DateRangeList {
public:
    enum class Outcome {
        Listed,        // lines, count and total are there
        Nothing,       // a box without a number: nothing happens
        StartMissing,  // no day with the start date
        SameDates,     // start and end date are the same text
        EndMissing,    // no day with the end date
        EndNotReached, // the set ended before a day with the end date: the lines so far
        Unread,        // the days could not be read (why says why): nothing is listed
    };
    struct Result {
        Outcome outcome = Outcome::Nothing;
        plat::db::Status why;
        QStringList lines;
        int count = 0;
        double total = 0;
    };
    // Walks `days` (a copy of the day set; its position moves). fieldBox is the field
    // box's text ("01".."12"; any other number lists empty values).
    static Result run(plat::db::Recordset& days, const QString& start, const QString& end,
                      const QString& fieldBox);
    // The notice of an outcome, "" for none.
    static QString notice(Outcome outcome);
    // "######0.00" with the regional decimal sign.
    static QString totalText(double total, const QString& decimalSign);

    // The boxes: 0..2 start day, month, year; 3..5 end day, month, year; 6 field number.
    // A left press counts down, a right press up, each wrapping at the box's limits.
    static QString pressed(int box, const QString& text, bool up, int currentYear);
    // Day, month and field boxes keep two characters, year boxes four.
    static QString cut(int box, const QString& text);
};

} // namespace orbendal
