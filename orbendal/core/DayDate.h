#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace orbendal {

// The planner's date texts: two-digit day, separator, two-digit month, separator,
// four-digit year ("05.09.2005"), as stored in Datanacimento. Days are compared and
// counted by the calendar, never by the text or by seconds.
class DayDate {
public:
    // The date text of a day with the given separator (an empty one gives "05092005").
    static QString text(const QDate& day, const QString& separator);
    // The day a date text names, read day first by position; nothing when the text is
    // no real date (31.02.2027) or not in that form.
    static std::optional<QDate> parse(const QString& text);
    // Calendar days from `from` to the day the text names (negative for the past).
    static std::optional<qint64> daysFrom(const QDate& from, const QString& text);

    // German names: "Sonntag".."Samstag", "Januar".."Dezember" (month text "01".."12",
    // "" for anything else).
    static QString weekdayName(const QDate& day);
    static QString monthName(const QString& monthText);

    // Finds the rows whose date text begins with this one; the text is a quoted literal.
    static QString criterion(const QString& dateText);

    // A sort key that orders date texts by year, month and day; texts that are no date
    // sort before all dates, by their own text.
    static QString sortKey(const QString& text);
};

} // namespace orbendal
