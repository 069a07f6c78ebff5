/*
 * Converts settings texts to numbers and flags, and holds them to limits. The strict conversions
 * rest on toNumber(), which takes the whole text or nothing; toInteger() and toLong() add rounding
 * and a range through toRounded(). leadingNumber() is the lenient way: it reads as far as it can
 * and falls back to 0. bounded() uses both, but returns the text itself unless the number lies
 * outside the range. No state is kept between calls.
 */
#include "platform/system/SettingsConversion.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace plat::sys {

namespace {

// The system's number conversion: the regional format first; the file itself always
// writes "." so a plain C number is taken as well.
std::optional<double> toNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The order matters: where the region groups digits with ".", "1.000" can be read as 1000, and
    // the C format is tried only when the regional one fails.
    double v = QLocale().toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    // Words such as "inf" and "nan" can parse as numbers, so success alone is not enough.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<qint64> toRounded(const QString& text, qint64 low, qint64 high) {
    const auto v = toNumber(text);
    if (!v)
        return std::nullopt;
    // The range is tested after rounding: for toInteger(), 32767.4 becomes 32767 and passes, while
    // 32767.5 becomes 32768 and fails. Testing before the cast also keeps the cast within what
    // qint64 holds.
    const double r = std::nearbyint(*v); // default rounding: halves to the even neighbour
    if (r < double(low) || r > double(high))
        return std::nullopt;
    return qint64(r);
}

} // namespace

std::optional<int> SettingsConversion::toInteger(const QString& text) {
    const auto v = toRounded(text, -32768, 32767);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}

std::optional<qint32> SettingsConversion::toLong(const QString& text) {
    // Files written by earlier builds hold system colours unsigned (2147483653): read
    // them as the same 32 bits.
    const auto v = toRounded(text, std::numeric_limits<qint32>::min(), std::numeric_limits<quint32>::max());
    // Going through quint32 keeps the bits: 2147483653 becomes -2147483643, and -1 stays -1.
    return v ? std::optional<qint32>(qint32(quint32(*v))) : std::nullopt;
}

qint32 SettingsConversion::signedLong(qint64 value) {
    // Keeps the low 32 bits; a number outside 32 bits wraps and is not refused, unlike in
    // toLong().
    return qint32(quint32(value));
}

std::optional<double> SettingsConversion::toSingle(const QString& text) {
    const auto v = toNumber(text);
    // Checked before the cast, as a double beyond the float range has no defined float value.
    if (!v || std::fabs(*v) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return double(float(*v));
}

std::optional<bool> SettingsConversion::toBoolean(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const auto v = toNumber(t);
    if (!v)
        return std::nullopt;
    // No rounding takes place, so "0.4" is true.
    return *v != 0.0;
}

// Gathers the characters that can belong to a number, stops at the first that cannot, and converts
// what it has. Blanks are skipped inside the number too: "1 200 twips" gives 1200.
double SettingsConversion::leadingNumber(const QString& text) {
    QString digits;
    bool point = false, exponent = false, anyDigit = false;
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r'))
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            anyDigit = true;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) &&
                   (digits.isEmpty() || (exponent && digits.back().toUpper() == QLatin1Char('E')))) {
            digits += c;
        } else if (c == QLatin1Char('.') && !point && !exponent) {
            digits += c;
            point = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('d') ||
                    c == QLatin1Char('D')) &&
                   anyDigit && !exponent) {
            // D marks an exponent as E does, and is stored as E because the C conversion knows
            // only that: "1.5D2" gives 150.
            digits += QLatin1Char('E');
            exponent = true;
        } else {
            break;
        }
    }
    // Drop an unfinished exponent or sign at the end ("12E", "3E-").
    while (!digits.isEmpty() && !digits.back().isDigit() && digits.back() != QLatin1Char('.'))
        digits.chop(1);
    bool ok = false;
    const double v = QLocale::c().toDouble(digits, &ok);
    // No digits at all, a lone "." and an overflowing exponent end here as 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

bool SettingsConversion::variantToBool(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        const auto b = toBoolean(v.toString());
        // A text that is neither a flag nor a number counts as false.
        return b.value_or(false);
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return v.toLongLong() != 0;
}

std::optional<SettingsConversion::Range> SettingsConversion::rangeOf(const QString& property) {
    for (const char* geometry : {"Top", "Left", "Width", "Height"})
        if (property.compare(QLatin1String(geometry), Qt::CaseInsensitive) == 0)
            return WindowTwips;
    if (property.compare(QLatin1String("FontSize"), Qt::CaseInsensitive) == 0)
        return FontSize;
    return std::nullopt;
}

QString SettingsConversion::bounded(const QString& text, std::optional<Range> range, qsizetype maxLength) {
    // The cut comes first, so the range is judged on the text that is kept.
    QString out = text.size() > maxLength ? text.left(maxLength) : text;
    if (!range)
        return out;
    // Only this copy is trimmed; a value within the range goes back with its blanks.
    const QString t = out.trimmed();
    if (t.isEmpty())
        return out;
    // A run of digits too long for any number a control takes counts as beyond the range,
    // even where the conversion overflows.
    qsizetype at = (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) ? 1 : 0;
    const bool negative = t[0] == QLatin1Char('-');
    // Leading zeros are passed over so that they do not count as length: "0000000000000000005" is
    // still 5.
    while (at < t.size() && t[at] == QLatin1Char('0'))
        ++at;
    qsizetype digits = 0;
    while (at + digits < t.size() && t[at + digits].isDigit() && t[at + digits].unicode() < 128)
        ++digits;
    // The files write "." as the decimal point: "1.000" is one, whatever the region says.
    std::optional<double> v;
    // Infinity stands for "too long", so the comparisons below pick the end of the range on the
    // side of the sign.
    if (digits > 15)
        v = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    else if (const double lead = leadingNumber(t); lead != 0.0)
        v = lead;
    else if (const auto n = toNumber(t))
        v = n;
    if (!v)
        return out;
    // With WindowTwips "200000" becomes "150000", while "3000 twips" stays as written.
    if (*v > range->high)
        return QLocale::c().toString(range->high, 'g', 15);
    if (*v < range->low)
        return QLocale::c().toString(range->low, 'g', 15);
    return out;
}

} // namespace plat::sys
