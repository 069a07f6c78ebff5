/*
 * Walks a day set from a start date to an end date and gathers a text line per day, a count and a
 * total; the rest holds the text rules of the boxes that feed it. The run first looks up both
 * dates, then finds the start again, because lookups and walk share the set's one position. The
 * outcome tells the caller whether the lines are complete, partial or absent.
 */
#include "orbendal/search/DateRangeList.h"

#include "orbendal/core/FreeFields.h"
#include "orbendal/search/SearchText.h"
#include "platform/system/Texts.h"

namespace orbendal {

using plat::sys::Texts;

namespace {

const QString Number = QStringLiteral("Numeroatual");
const QString Date = QStringLiteral("Datanacimento");

// Whether a day of that date is there; a find that could not read is told apart.
plat::db::Result<bool> findDate(plat::db::Recordset& days, const QString& date) {
    if (const auto st = days.findFirst(SearchText::prefixCriterion(Date, date)); !st)
        return st;
    return !days.noMatch();
}

} // namespace

DateRangeList::Result DateRangeList::run(plat::db::Recordset& days, const QString& start, const QString& end,
                                         const QString& fieldBox) {
    Result r;
    // A find that could not read the days is no missing date.
    const auto found = [&r, &days](const QString& date, Outcome missing) {
        const auto there = findDate(days, date);
        if (!there) {
            r.outcome = Outcome::Unread;
            r.why = there.status();
        } else if (!there.value()) {
            r.outcome = missing;
        }
        return there && there.value();
    };
    if (Texts::val(start) == 0)
        return r;
    if (!found(start, Outcome::StartMissing))
        return r;
    if (end == start) {
        r.outcome = Outcome::SameDates;
        return r;
    }
    if (Texts::val(end) == 0)
        return r;
    if (!found(end, Outcome::EndMissing))
        return r;
    const auto field = static_cast<int>(Texts::val(fieldBox));
    // The search for the end date moved the set, so the start is found once more to walk from
    // there. Field number 0 ends the run as Nothing before that.
    if (field == 0 || !found(start, Outcome::Nothing))
        return r;
    const QString column = FreeFields::column(field);
    const int value = column.isEmpty() ? -1 : days.fieldIndex(column);
    const int number = days.fieldIndex(Number), date = days.fieldIndex(Date);
    // Stands until the loop meets the end date, so an end lying before the start in the set's
    // order yields the lines up to the last day.
    r.outcome = Outcome::EndNotReached;
    while (days.isOpen() && !days.eof()) {
        const QString text = value < 0 ? QString() : days.text(value);
        const QString day = days.text(date);
        r.total += SearchText::numericValue(text);
        r.lines << SearchText::listLine(days.text(number), day, text);
        ++r.count;
        // The first line is the start day and never ends the walk; the first later day with the
        // end text does, and is itself listed.
        if (r.count > 1 && day == end) {
            r.outcome = Outcome::Listed;
            break;
        }
        // Moving past the last day is the normal end; another failure replaces the whole result,
        // so no partial total is left.
        if (const auto st = days.moveNext(); !st && st.code() != plat::db::ErrorCode::NoCurrentRecord) {
            r = Result{.outcome = Outcome::Unread, .why = st};
            break;
        }
    }
    return r;
}

QString DateRangeList::notice(Outcome outcome) {
    switch (outcome) {
    case Outcome::StartMissing:
        return QStringLiteral("Das Anfangsdatum exsitiert nicht !");
    case Outcome::SameDates:
        return QStringLiteral("Anfangs und Enddatum dürfen nicht gleich sein");
    case Outcome::EndMissing:
    case Outcome::EndNotReached:
        return QStringLiteral("Enddatum exsitiert nicht");
    default:
        return {};
    }
}

QString DateRangeList::totalText(double total, const QString& decimalSign) {
    return Texts::format(total, QStringLiteral("######0.00"),
                         decimalSign.isEmpty() ? QStringLiteral(",") : decimalSign);
}

QString DateRangeList::pressed(int box, const QString& text, bool up, int currentYear) {
    // In a month box 01 pressed down gives 0 and wraps to 12, and 12 pressed up gives 13 and wraps
    // to 01. Year boxes go to the current year at both ends.
    const auto value = static_cast<qint64>(Texts::val(text)) + (up ? 1 : -1);
    const bool day = box == 0 || box == 3, month = box == 1 || box == 4, year = box == 2 || box == 5;
    const int limit = day ? 31 : month ? 12 : year ? 9999 : 12;
    if (!up && value == 0)
        return year ? QString::number(currentYear) : Texts::twoDigits(day ? 31 : 12);
    if (up && value > limit)
        return year ? QString::number(currentYear) : QStringLiteral("01");
    return Texts::twoDigits(value);
}

QString DateRangeList::cut(int box, const QString& text) {
    const int keep = (box == 2 || box == 5) ? 4 : 2;
    return text.size() > keep ? text.left(keep) : text;
}

} // namespace orbendal
