/*
 * Converts between calendar days and the planner's date texts. parse is the one gate for reading:
 * daysFrom and sortKey go through it, so they agree on what counts as a date. criterion works on
 * the raw text instead and also takes the beginning of a date.
 */
#include "orbendal/core/DayDate.h"

#include "platform/db/Criteria.h"

namespace orbendal {

namespace {

const char* const WeekdayNames[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                    "Donnerstag", "Freitag", "Samstag"};
// Read with fromUtf8 because of the umlaut, so this file has to stay UTF-8.
const char* const MonthNames[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                  "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// Needed before toInt, which would also accept a sign and read "+5" as 5.
bool allDigits(QStringView s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

QString DayDate::text(const QDate& day, const QString& separator) {
    return QStringLiteral("%1%2%3%2%4")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(separator)
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.year(), 4, 10, QLatin1Char('0'));
}

std::optional<QDate> DayDate::parse(const QString& text) {
    const QString t = text.trimmed();
    QStringView d, m, y;
    // Any non-digit serves as separator if both are the same. "5.9.2005" has 8 characters, lands
    // in the next branch and fails there on its dots.
    if (t.size() == 10 && !t[2].isDigit() && t[5] == t[2]) {
        d = QStringView(t).mid(0, 2);
        m = QStringView(t).mid(3, 2);
        y = QStringView(t).mid(6, 4);
    } else if (t.size() == 8) {
        d = QStringView(t).mid(0, 2);
        m = QStringView(t).mid(2, 2);
        y = QStringView(t).mid(4, 4);
    } else {
        return std::nullopt;
    }
    if (!allDigits(d) || !allDigits(m) || !allDigits(y))
        return std::nullopt;
    const QDate day(y.toInt(), m.toInt(), d.toInt());
    if (!day.isValid())
        return std::nullopt;
    return day;
}

std::optional<qint64> DayDate::daysFrom(const QDate& from, const QString& text) {
    const auto day = parse(text);
    if (!day)
        return std::nullopt;
    return from.daysTo(*day);
}

// Expects a valid day: Qt gives 0 for an invalid one, which would read as Sonntag.
QString DayDate::weekdayName(const QDate& day) {
    // Qt counts Monday as 1 and Sunday as 7.
    return QString::fromUtf8(WeekdayNames[day.dayOfWeek() % 7]);
}

QString DayDate::monthName(const QString& monthText) {
    bool ok = false;
    const int m = monthText.toInt(&ok);
    // "09" gives September, while "9" gives an empty name.
    if (!ok || m < 1 || m > 12 || monthText.size() != 2)
        return {};
    return QString::fromUtf8(MonthNames[m - 1]);
}

// The date text is inserted last, so a "%1" typed in it is not replaced.
QString DayDate::criterion(const QString& dateText) {
    return QStringLiteral("LEFT([datanacimento], %1) = %2")
        .arg(dateText.size())
        .arg(plat::db::quoteText(dateText));
}

// "05.09.2005" becomes "120050905" and "abc" becomes "0abc", so plain text comparison gives the
// order.
QString DayDate::sortKey(const QString& text) {
    if (const auto day = parse(text))
        return QStringLiteral("1") + day->toString(QStringLiteral("yyyyMMdd"));
    return QStringLiteral("0") + text;
}

} // namespace orbendal
