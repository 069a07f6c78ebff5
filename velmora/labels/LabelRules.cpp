/*
 * Turns the texts of the label layout into numbers and back, and fits the rows of labels to the
 * page. scan() makes the best of a text and falls back to 0, while regional() refuses a text it
 * cannot read whole. Nothing is kept between calls; fitRows() measures each row count it tries
 * with sheetHeight().
 */
#include "velmora/labels/LabelRules.h"

#include "platform/system/SeqFileWriter.h"

#include <cmath>
#include <limits>

namespace velmora {

// " 12.5cm" gives 12.5 and "1.2.3" gives 1.2; a lone "-" or "." has no digit and gives 0.
double LabelRules::scan(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    bool point = false, digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

QString LabelRules::decimalconvertor(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('.'))
            c = QLatin1Char('.');
    return out;
}

QString LabelRules::cleanLength(const QString& text) {
    QString t = text;
    // Each pass drops one character, so the loop ends: "1,5,2" shrinks to "1,5" and returns as
    // "1.5". A minus counts as a separator too, so "-5" becomes ".5".
    for (;;) {
        if (t.isEmpty())
            return QStringLiteral("0");
        qsizetype first = -1;
        int separators = 0;
        for (qsizetype i = 0; i < t.size(); ++i)
            if (!(t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'))) {
                if (first < 0)
                    first = i;
                ++separators;
            }
        if (separators <= 1) {
            if (first >= 0)
                t[first] = QLatin1Char('.');
            return t;
        }
        t.chop(1);
    }
}

QString LabelRules::numberText(double value) {
    return plat::sys::SeqFileWriter::formatSingle(value);
}

std::optional<double> LabelRules::regional(const QString& text, const QString& decimalSign) {
    QString t = text.trimmed();
    if (!decimalSign.isEmpty() && decimalSign != QLatin1String("."))
        t.replace(decimalSign, QStringLiteral("."));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// 2.5 cm is 1417.5 twips and gives 1418. The range test comes before the cast, which is undefined
// for a value outside int.
std::optional<int> LabelRules::twips(double cm) {
    const double t = std::nearbyint(cm * TwipsPerCm);
    if (!std::isfinite(t) || t > std::numeric_limits<int>::max() || t < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(t);
}

// 15309 twips make "27.00" and end as "27". Zeros go only while a point is left, so "10.00" keeps
// the zero of its 10.
QString LabelRules::printableText(double twips) {
    QString t = QString::number(std::trunc(twips) / TwipsPerCm, 'f', 2);
    // "####.##": no trailing zeros, no point when whole.
    while (t.contains(QLatin1Char('.')) && t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

double LabelRules::sheetHeight(double top, double rows, double labelHeight, double rowGap) {
    return top + rows * labelHeight + (rows - 1) * rowGap;
}

LabelRules::Fit LabelRules::fitRows(double top, double rows, double labelHeight, double rowGap,
                                    double printable, double bottom) {
    Fit f{sheetHeight(top, rows, labelHeight, rowGap), rows};
    if (f.sheetHeight == 0 || printable <= 2 || labelHeight + rowGap <= 0)
        return f;
    // A count far beyond the page (typed, or from a file) first jumps by whole rows to just
    // above the fit, so the row-by-row steps below stay few; a count too large to step by
    // one at all goes there directly.
    const double fitting = std::floor((printable - bottom - top + rowGap) / (labelHeight + rowGap));
    // With 999 rows of 5 cm, no gap, top and bottom 1 and 27 printable, five rows fit. The jump
    // lands on 7, and the loop steps down to 5, whose 26 cm just fit.
    if (std::isfinite(fitting) && f.rows > fitting + 2) {
        f.rows = f.rows > 1e15 ? std::max(1.0, fitting + 2) : f.rows - std::floor(f.rows - (fitting + 2));
        f.sheetHeight = sheetHeight(top, f.rows, labelHeight, rowGap);
    }
    while (printable - bottom < f.sheetHeight && f.rows > 1) {
        f.rows = std::max(1.0, f.rows - 1);
        f.sheetHeight = sheetHeight(top, f.rows, labelHeight, rowGap);
    }
    return f;
}

} // namespace velmora
