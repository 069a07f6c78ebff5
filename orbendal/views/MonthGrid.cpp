/*
 * Works out from texts alone what the month overview shows. build() takes month and year from the
 * shown day or the typed boxes and puts a trial day in front. dayFirst() then decides whether that
 * names a calendar day, which settles both the column header and cells 29 to 31.
 */
#include "orbendal/views/MonthGrid.h"

#include "orbendal/core/DayDate.h"

#include <QStringList>

#include <algorithm>

namespace orbendal {

namespace {

const char* const ShortNames[] = {"Son", "Mon", "Die", "Mit", "Don", "Fre", "Sam"};

bool digitsOnly(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

QString dateOf(const QString& day, const QString& sep, const MonthGrid::View& v) {
    return day + sep + v.mes + sep + v.ano;
}

} // namespace

// The remainder turns Sunday's 7 into 0, so Sunday gives 1, Monday 2 and Saturday 7.
int MonthGrid::weekdayNumber(const QDate& day) {
    // Qt counts Monday as 1 and Sunday as 7.
    return day.dayOfWeek() % 7 + 1;
}

// firstWeekday must be at least 1, or the index turns negative. With 5, column 1 reads index 4,
// "Don", and column 4 wraps to 0, "Son".
std::array<QString, 7> MonthGrid::header(int firstWeekday) {
    std::array<QString, 7> h;
    for (int c = 1; c <= 7; ++c)
        h[size_t(c - 1)] = QString::fromLatin1(ShortNames[(firstWeekday - 1 + c - 1) % 7]);
    return h;
}

std::optional<QDate> MonthGrid::dayFirst(const QString& text, const QString& separator) {
    if (separator.isEmpty())
        return std::nullopt;
    const QStringList parts = text.split(separator);
    if (parts.size() != 3)
        return std::nullopt;
    // At most four digits each, so toInt cannot overflow; signs, blanks and empty parts are turned
    // away.
    for (const QString& p : parts)
        if (!digitsOnly(p) || p.size() > 4)
            return std::nullopt;
    const QDate day(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
    if (!day.isValid() || parts[2].toInt() < 1)
        return std::nullopt;
    return day;
}

MonthGrid::View MonthGrid::build(const Input& in) {
    View v;
    v.dia = in.entryDate.left(2);
    bool ok = false;
    const int k = v.dia.trimmed().toInt(&ok);
    v.highlight = ok && k >= 1 && k <= 31 ? k : 0;
    if (in.searchMode) {
        v.mes = in.monthBox;
        v.ano = in.yearBox;
    } else {
        // Cut at fixed positions, whatever the separator: "05.09.2005" gives "09" and "2005".
        v.mes = in.entryDate.mid(3, 2);
        v.ano = in.entryDate.right(4);
    }
    const QString name = DayDate::monthName(v.mes);
    if (!name.isEmpty())
        v.monat = name;
    if (const auto entry = DayDate::parse(in.entryDate))
        v.weekday = DayDate::weekdayName(*entry);
    if (const auto first = dayFirst(dateOf(QStringLiteral("01"), in.separator, v), in.separator))
        v.header = header(weekdayNumber(*first));
    // For April 2005 "31.04.2005" is no date, so cells 29 and 30 show and 31 does not.
    for (int d = 29; d <= 31; ++d)
        v.shown[size_t(d - 29)] =
            dayFirst(dateOf(QString::number(d), in.separator, v), in.separator).has_value();
    return v;
}

} // namespace orbendal
