/*
 * Turns stored days into the lines of the search lists, and reads those lines back to find, open
 * or remove the day they stand for. The lists keep no separate record of their days: the number at
 * the start of a line and the tabs around its date are the only link, so the writing and reading
 * methods must change together. Searches walk a clone of the shared day set, while opening a line
 * moves the shared set itself and then redraws the main window.
 */
#include "orbendal/search/SearchText.h"

#include "orbendal/core/DayEntryTransfer.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "platform/db/Criteria.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/SearchedText.h"
#include "platform/system/Texts.h"

#include <QRegularExpression>

namespace orbendal {

namespace {

const QChar Tab(9);

QString numberAsStored(const QVariant& number) {
    return number.isNull() ? QString() : number.toString();
}

} // namespace

int SearchText::occurrences(const QString& value, const QString& text) {
    // An empty text would otherwise match at every position.
    if (text.isEmpty() || text.size() > value.size())
        return 0;
    int found = 0;
    // Going on one character after each hit, not after its end, counts overlapping places: "aa"
    // occurs three times in "aaaa".
    for (qsizetype p = value.indexOf(text, 0, Qt::CaseInsensitive); p >= 0;
         p = value.indexOf(text, p + 1, Qt::CaseInsensitive))
        ++found;
    return found;
}

QString SearchText::shown(const QVariant& value) {
    return plat::sys::SearchedText::of(value);
}

QString SearchText::searched(const QString& column, const QVariant& value) {
    static const QString Note = QStringLiteral("Anotação");
    return plat::sys::SearchedText::of(value, column == Note);
}

QString SearchText::listLine(const QString& number, const QString& date, const QString& value) {
    // Made in one piece: a note's value is long, and each step of a chain of additions
    // would copy it again.
    static const QString Gap = QStringLiteral("    ");
    QString line;
    // The 2 makes room for the two tabs.
    line.reserve(number.size() + Gap.size() + date.size() + value.size() + 2);
    line.append(number).append(Gap).append(Tab).append(date).append(Tab).append(value);
    return line;
}

QString SearchText::hitLine(const QVariant& number, const QVariant& date, const QString& value) {
    return listLine(numberAsStored(number), shown(date), value);
}

QString SearchText::printLine(const QVariant& number, const QVariant& date, const QString& value) {
    const qint64 n = static_cast<qint64>(plat::sys::Texts::val(numberAsStored(number)));
    return listLine(plat::sys::Texts::str(n), shown(date), value);
}

// Adds no tabs of its own, so lineValue finds no value in such a line and openDayOfLine no date,
// unless the key itself holds tabs; the number still reads back through lineNumber.
QString SearchText::keyLine(const QVariant& number, const QString& key) {
    const qint64 n = static_cast<qint64>(plat::sys::Texts::val(numberAsStored(number)));
    return plat::sys::Texts::str(n) + QStringLiteral("     ") + key;
}

std::optional<qint64> SearchText::lineNumber(const QString& line) {
    // At most 18 digits always fit a qint64. The lookahead refuses a longer run of digits instead
    // of reading its first 18 as another day's number.
    static const QRegularExpression leading(QStringLiteral("^[ \\t]*(-?\\d{1,18})(?!\\d)"));
    const auto m = leading.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}

double SearchText::numericValue(const QString& text) {
    // Only the characters a number can be made of matter, up to the first other one: a
    // long note is not copied whole to find that it begins with none.
    static const QString NumberChars = QStringLiteral("0123456789+-.,eEdD&hHoOabcfABCF\n\r");
    QString t;
    for (const QChar c : text) {
        // Blanks are dropped, not taken as an end, so "1 250" is read as 1250.
        if (c == QLatin1Char(' ') || c == Tab)
            continue;
        if (!NumberChars.contains(c))
            break;
        t += c;
    }
    // A comma before any point is the decimal sign of a typed value.
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    // Only the first comma is changed, and only with no point before it: "12,50" becomes "12.50",
    // while "1.234,50" stays as it is.
    if (comma >= 0 && (point < 0 || comma < point))
        t[comma] = QLatin1Char('.');
    return plat::sys::Texts::val(t);
}

QString SearchText::sumText(double value, const QString& decimalSign) {
    // Fifteen significant digits hide the binary remainder of repeated additions: 0.1 + 0.2 gives
    // "0.3". From 1e15 on the text takes exponent form.
    QString t = QString::number(value, 'g', 15);
    t.replace(QLatin1Char('.'), decimalSign.isEmpty() ? QStringLiteral(",") : decimalSign);
    return t;
}

// The length in LEFT is that of the typed text, so "Ma" is compared with the first two characters,
// and no character acts as a wildcard. The text is filled in last, as a later arg would replace a
// "%2" typed in it.
QString SearchText::prefixCriterion(const QString& column, const QString& text) {
    return QStringLiteral("LEFT(%1, %2) = %3")
        .arg(plat::db::bracket(column))
        .arg(text.size())
        .arg(plat::db::quoteText(text));
}

QString SearchText::numberCriterion(qint64 number) {
    return QStringLiteral("[Numeroatual] = %1").arg(number);
}

plat::db::Result<plat::db::Recordset> SearchText::dayWalk() {
    // The clone may fail, so callers check the result before moving it, and close it when done.
    return om().DayRs.clone();
}

// Cuts after the second tab only, so tabs inside the value itself are kept.
QString SearchText::lineValue(const QString& line) {
    const qsizetype first = line.indexOf(Tab);
    const qsizetype second = first < 0 ? -1 : line.indexOf(Tab, first + 1);
    return second < 0 ? QString() : line.mid(second + 1);
}

SearchText::LinesLeft SearchText::dropLinesOf(plat::forms::ListBox& list, qint64 number) {
    QStringList kept;
    LinesLeft left;
    for (int i = 0; i < list.listCount(); ++i) {
        const QString line = list.list(i);
        // A line without a number compares unequal to any number and therefore stays.
        if (lineNumber(line) == number)
            continue;
        kept << line;
        // Added afresh from the kept lines, not subtracted from the old sum, so the removed values
        // leave no rounding remainder. A day listed once per place found counts once per line, as
        // in the search.
        left.sum += numericValue(lineValue(line));
    }
    list.clear();
    list.addItems(kept);
    left.count = int(kept.size());
    return left;
}

SearchText::OpenedDay SearchText::openDayOfLine(const QString& line) {
    OpenedDay opened{lineNumber(line)};
    auto& rs = om().DayRs;
    auto& w = plat::forms::Application::current().get<Hauptmaske>();
    // The number read is returned even when the window does not move, so the caller can still show
    // it.
    if (!opened.number || !rs.isOpen() || w.editOpen())
        return opened;
    // A failed find leaves the day set where it was.
    const auto st = rs.findFirst(numberCriterion(*opened.number));
    if (!DayEntryTransfer::moved(st))
        return opened;
    if (st && !rs.noMatch()) {
        DayEntryTransfer::ShowCurrentEntry(w);
        return opened;
    }
    // The line came from a walk over these very days: a number they no longer hold is a
    // day deleted since, here or by another program.
    opened.gone = true;
    // The text between the first and second tab; a key line yields none and a Null date is "*",
    // and both get the message without a date.
    const QString date = line.section(Tab, 1, 1);
    plat::forms::MsgBox(date.isEmpty() || date == QLatin1String("*")
                            ? QStringLiteral("Der Tag wurde inzwischen gelöscht.")
                            : QStringLiteral("Der Tag %1 wurde inzwischen gelöscht.").arg(date),
                        plat::forms::vbOKOnly + plat::forms::vbExclamation);
    return opened;
}

} // namespace orbendal
