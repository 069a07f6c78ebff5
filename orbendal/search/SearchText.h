#pragma once

#include "platform/db/Recordset.h"
#include "platform/forms/ListBox.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace orbendal {

// The text rules of the planner's search and value lists: where a text occurs, how hit and
// list lines are written and read back, numeric values and find criteria.
class SearchText {
public:
    // How often the text occurs in the value, letter case aside, overlapping places
    // counted each; an empty or longer text never occurs.
    static int occurrences(const QString& value, const QString& text);
    // A column value as searched and listed: "*" for Null.
    static QString shown(const QVariant& value);
    // A column value as the search finds, lists and prints it: as shown; the note, stored as
    // RTF, by its text.
    static QString searched(const QString& column, const QVariant& value);

    // "number    <TAB>date<TAB>value": a line of the hit list and of the value list.
    static QString listLine(const QString& number, const QString& date, const QString& value);
    // The hit list's line: the running number as stored, a Null date as "*".
    static QString hitLine(const QVariant& number, const QVariant& date, const QString& value);
    // The printed form of a hit: the number rewritten with its sign place (" 7").
    static QString printLine(const QVariant& number, const QVariant& date, const QString& value);
    // The key-column listing: " 123     key".
    static QString keyLine(const QVariant& number, const QString& key);
    // The whole running number a line begins with (blanks before it skipped); none when
    // the line does not begin with one.
    static std::optional<qint64> lineNumber(const QString& line);

    // The number a text begins with, blanks and tabs ignored; a decimal comma is read like
    // the point ("12,50" gives 12.5, "01.03.1997" 1.03); 0 when there is none.
    static double numericValue(const QString& text);
    // A running sum in its ordinary text with the regional decimal sign ("19,5").
    static QString sumText(double value, const QString& decimalSign);

    // "LEFT([column], n) = 'text'" with the text as a literal; the database compares
    // without regard to case.
    static QString prefixCriterion(const QString& column, const QString& text);
    // "[Numeroatual] = n": one day by its whole running number.
    static QString numberCriterion(qint64 number);

    // The day set in its order with a position of its own: the walks move it without
    // touching the main window's day. It reads each day's current values, and only the
    // columns a walk asks for, a block of rows at a time.
    static plat::db::Result<plat::db::Recordset> dayWalk();

    // The value part of a hit or list line: what follows its date ("" when it has none).
    static QString lineValue(const QString& line);

    // The main window shows the day a list line begins with, found by its whole running
    // number; a line without one or an open edit change nothing. A day no longer among the
    // days is said once, naming its date, and the window keeps its day.
    struct OpenedDay {
        std::optional<qint64> number; // the number read, when there was one
        bool gone = false;
    };
    static OpenedDay openDayOfLine(const QString& line);
    // The lines of the day of that number leave the list; the lines left, and the sum of
    // their values added in their order.
    struct LinesLeft {
        int count = 0;
        double sum = 0;
    };
    static LinesLeft dropLinesOf(plat::forms::ListBox& list, qint64 number);
};

} // namespace orbendal
