/*
 * Finds a text inside a column value and writes or reads the result lines of the syllable search.
 * line() puts the running number first so that numberOf() can get it back from the text alone; a
 * change to the one format needs the other changed too.
 */
#include "velmora/search/SyllableScan.h"

#include <QRegularExpression>

namespace velmora {

std::vector<int> SyllableScan::places(const QString& value, const QString& text) {
    std::vector<int> found;
    const qsizetype n = text.size();
    if (n == 0 || n > value.size())
        return found;
    const QString wanted = text.toUpper();
    // Searching "aa" in "aaa" gives 0 and 1. Each piece is upper-cased separately, because
    // converting the whole value could lengthen it (ß becomes SS) and shift the places.
    for (qsizetype p = 0; p + n <= value.size(); ++p)
        if (value.mid(p, n).toUpper() == wanted)
            found.push_back(int(p));
    return found;
}

QString SyllableScan::namePair(const QVariant& first, const QVariant& last) {
    auto name = [](const QVariant& v) { return v.isNull() ? QStringLiteral("*") : v.toString(); };
    return QLatin1Char('(') + name(first) + QLatin1Char(' ') + name(last) + QLatin1Char(')');
}

QString SyllableScan::line(const QVariant& number, const QString& value, const QString& namePair) {
    const qint64 n = number.toLongLong();
    const QString numberText = n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
    return numberText + QStringLiteral("     ") + value + QLatin1Char(' ') + namePair;
}

std::optional<qint64> SyllableScan::numberOf(const QString& line) {
    // Accepts the single blank line() puts before numbers from 0 up; a negative number yields
    // none.
    static const QRegularExpression leading(QStringLiteral("^ ?(\\d{1,18})"));
    const auto m = leading.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}

} // namespace velmora
