/*
 * Turns dates, times, numbers and Windows-1252 bytes into text and back by the rules of an old
 * Basic run-time. Its methods are static and share only constant tables and compiled patterns, so
 * calls may come in any order. Related methods run through one worker: cInt and cLng add a range
 * check to parseWhole, fixed and twoDigits are patterns for format, and both 1252 directions use
 * kHigh. Bad input is answered by value: nullopt from the date, time and whole-number readers, 0
 * from val, an empty text for an invalid date.
 */
#include "Texts.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <limits>

namespace plat::sys {

namespace {

// Bytes 0x80..0x9F of Windows-1252; the five unassigned bytes map to their C1 controls,
// as the system's own conversion does, so every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives the 1252 byte of a UTF-16 unit, or -1 when there is none. Below 0x80 and from 0xA0 to 0xFF
// code and byte are equal; the rest is searched in kHigh, where the index plus 0x80 is the byte:
// 0x20AC at index 0 gives 0x80.
int encodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

// Sunday stands first because weekdayName indexes with weekdayNumber - 1.
const char* const kWeekdays[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                 "Donnerstag", "Freitag", "Samstag"};
const char* const kMonths[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// Whole-number text with optional fraction in the given decimal sign, rounded half to even.
std::optional<qint64> parseWhole(const QString& text, const QString& decimalSign) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith('-') || t.startsWith('+')) {
        negative = t.startsWith('-');
        // The second trim lets blanks follow the sign: "- 5" reads as -5.
        t = t.mid(1).trimmed();
    }
    // An empty sign would be found at position 0 and leave no whole part, so the comma steps in.
    const QString sign = decimalSign.isEmpty() ? QStringLiteral(",") : decimalSign;
    QString intPart = t, fracPart;
    const qsizetype at = t.indexOf(sign);
    if (at >= 0) {
        intPart = t.left(at);
        fracPart = t.mid(at + sign.size());
    }
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    // One side of the sign may be empty (",5" or "5,") but not both. At most 18 digits keep the
    // conversion and the later rounding step inside qint64.
    if ((intPart.isEmpty() && fracPart.isEmpty()) || !digits.match(intPart).hasMatch() ||
        !digits.match(fracPart).hasMatch() || intPart.size() > 18)
        return std::nullopt;
    qint64 whole = intPart.isEmpty() ? 0 : intPart.toLongLong();
    if (!fracPart.isEmpty()) {
        const int first = fracPart[0].digitValue();
        const bool restNonZero = fracPart.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        // An exact half goes up only from an odd number: "2,5" gives 2, "3,5" gives 4, while
        // "2,51" gives 3. The sign is applied afterwards, so "-2,5" gives -2.
        if (first > 5 || (first == 5 && (restNonZero || whole % 2 == 1)))
            ++whole;
    }
    return negative ? -whole : whole;
}

} // namespace

QString Texts::dateText(const QDate& date, const QString& separator) {
    if (!date.isValid())
        return {};
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(date.day()) + separator + two(date.month()) + separator +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString Texts::timeText(const QTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("hh:mm:ss")) : QString();
}

std::optional<QDate> Texts::parseDate(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})[./-](\\d{1,2})[./-](\\d{2}|\\d{4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    // The number of digits written decides, not the value: "29" becomes 2029 and "30" 1930, but
    // "0029" stays the year 29.
    if (m.captured(3).size() == 2)
        year += year < 30 ? 2000 : 1900;
    // The pattern checks only the shape; QDate rejects days the calendar lacks, such as 31.2.
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QTime> Texts::parseTime(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Without seconds the third capture is empty and converts to 0. Hour 24 or minute 60 make the
    // time invalid.
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!t.isValid())
        return std::nullopt;
    return t;
}

QString Texts::weekdayName(const QDate& date) {
    return date.isValid() ? QString::fromUtf8(kWeekdays[weekdayNumber(date) - 1]) : QString();
}

int Texts::weekdayNumber(const QDate& date) {
    // Qt counts Monday as 1 to Sunday as 7: Sunday gives 7 % 7 + 1 = 1, Saturday 6 + 1 = 7. An
    // invalid date has day 0 and gives 1 too, which is why weekdayName tests validity first.
    return date.dayOfWeek() % 7 + 1;
}

QString Texts::monthName(int month) {
    return month >= 1 && month <= 12 ? QString::fromUtf8(kMonths[month - 1]) : QString();
}

QString Texts::ucase(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        c = c.toUpper();
    return out;
}

double Texts::val(const QString& text) {
    // Blanks go before anything is read, even between digits: "1 2" is 12.
    QString t;
    for (QChar c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            t += c;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const int base = t[1].toUpper() == 'H' ? 16 : 8;
        qint64 v = 0;
        // Stopping at 2^56 keeps the next multiplication by 16 inside qint64. "&H1F" gives 1 * 16
        // + 15 = 31.
        for (qsizetype i = 2; i < t.size() && v < (qint64(1) << 56); ++i) {
            const int d = t[i].unicode() < 128 ? QString(t[i]).toInt(nullptr, 16) : -1;
            // toInt gives 0 for a letter that is no hex digit, so the character itself must be
            // checked as well. The comparison with base ends an octal number at 8 or 9: "&O178" is
            // 15.
            if (!QStringLiteral("0123456789abcdefABCDEF").contains(t[i]) || d >= base)
                break;
            v = v * base + d;
        }
        return static_cast<double>(v);
    }
    // Longest prefix of the form [sign] digits [. digits] [E|D [sign] digits].
    qsizetype i = 0;
    QByteArray num;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        num += t[i++].toLatin1();
    bool any = false;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        num += t[i++].toLatin1();
        any = true;
    }
    if (i < t.size() && t[i] == '.') {
        num += '.';
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            num += t[i++].toLatin1();
            any = true;
        }
    }
    // A sign or a point alone is no number; ".5" and "5." are.
    if (!any)
        return 0.0;
    if (i < t.size() && (t[i].toUpper() == 'E' || t[i].toUpper() == 'D')) {
        QByteArray exp = "e";
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == '-' || t[j] == '+'))
            exp += t[j++].toLatin1();
        bool expDigits = false;
        while (j < t.size() && t[j].isDigit() && t[j].unicode() < 128) {
            exp += t[j++].toLatin1();
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    // A number too large for a double, such as "1E999", ends as 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

QString Texts::str(double value) {
    // Whole numbers go through the integer overload and so get no exponent; the limit also keeps
    // the cast in range.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return str(static_cast<qint64>(value));
    // Fifteen significant digits hide binary remainders. The zero before the point is dropped
    // below: 0.5 becomes " .5" and -0.5 becomes "-.5".
    QString digits = QString::number(value, 'g', 15);
    if (digits.contains('e')) {
        // The old run-time writes exponents as E+07 / E-05.
        digits.replace(QStringLiteral("e"), QStringLiteral("E"));
    } else if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    else if (digits.startsWith(QLatin1String("-0.")))
        digits.remove(1, 1);
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

QString Texts::str(qint64 value) {
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString Texts::printNumber(qint64 value) {
    return str(value) + QLatin1Char(' ');
}

std::optional<int> Texts::cInt(const QString& text, const QString& decimalSign) {
    const auto v = parseWhole(text, decimalSign);
    // The range is checked after rounding: "32767,4" passes as 32767, but "32767,5" rounds to
    // 32768 and is refused.
    if (!v || *v < -32768 || *v > 32767)
        return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<qint32> Texts::cLng(const QString& text, const QString& decimalSign) {
    const auto v = parseWhole(text, decimalSign);
    if (!v || *v < std::numeric_limits<qint32>::min() || *v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(*v);
}

QString Texts::format(double value, const QString& pattern, const QString& decimalSign) {
    const qsizetype point = pattern.indexOf('.');
    const QString intPat = point < 0 ? pattern : pattern.left(point);
    const QString fracPat = point < 0 ? QString() : pattern.mid(point + 1);
    const bool grouping = intPat.contains(',');
    int decimals = 0, forcedDecimals = 0;
    for (qsizetype i = 0; i < fracPat.size(); ++i)
        if (fracPat[i] == '0' || fracPat[i] == '#') {
            ++decimals;
            // The last "0" counts, so a "#" before it is forced too: "#0" always shows two
            // decimals.
            if (fracPat[i] == '0')
                forcedDecimals = decimals;
        }
    int minIntDigits = 0;
    {
        const QString digitsOnly = QString(intPat).remove(',');
        const qsizetype firstZero = digitsOnly.indexOf('0');
        // Counts from the first "0" to the end: "0#" needs two digits, "######0" one, "####" none,
        // so there a lone zero disappears.
        if (firstZero >= 0)
            minIntDigits = static_cast<int>(digitsOnly.size() - firstZero);
    }
    // Rounds half away from zero, as the old Format did.
    const double scale = std::pow(10.0, decimals);
    // The tiny factor lifts products that binary storage left just under a half: 1.005 * 100 is
    // slightly below 100.5 and would round to 100, but so becomes 101 and gives 1.01. The sign is
    // left out here and put back at the end.
    const double rounded = std::round(std::fabs(value) * scale * (1 + 1e-12)) / scale;
    QString digits = QString::number(rounded, 'f', decimals);
    QString intDigits = decimals > 0 ? digits.left(digits.indexOf('.')) : digits;
    QString fracDigits = decimals > 0 ? digits.mid(digits.indexOf('.') + 1) : QString();
    if (intDigits == QLatin1String("0") && minIntDigits == 0)
        intDigits.clear();
    while (intDigits.size() < minIntDigits)
        intDigits.prepend('0');
    if (grouping) {
        const QString sep = decimalSign == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
        // Works from the right so earlier positions stay valid: 1234567 becomes 1234.567, then
        // 1.234.567. Ending above 0 avoids a leading separator.
        for (qsizetype i = intDigits.size() - 3; i > 0; i -= 3)
            intDigits.insert(i, sep);
    }
    while (fracDigits.size() > forcedDecimals && fracDigits.endsWith('0'))
        fracDigits.chop(1);
    QString out = intDigits;
    // The sign stays even when no decimals are left: 5 with "####.##" gives "5,".
    if (point >= 0)
        out += decimalSign + fracDigits;
    // A value rounded to zero loses its minus: -0.001 with "0.00" gives "0,00".
    const bool negative = value < 0 && rounded != 0.0;
    return negative ? QLatin1Char('-') + out : out;
}

QString Texts::fixed(double value, const QString& decimalSign) {
    return format(value, QStringLiteral("0.00"), decimalSign);
}

// A minus comes on top of the two digits: -5 gives "-05".
QString Texts::twoDigits(qint64 value) {
    return format(static_cast<double>(value), QStringLiteral("0#"));
}

QString Texts::fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        // char may be signed; without the cast, bytes from 0x80 up could turn negative and miss
        // the table.
        const auto u = static_cast<unsigned char>(b);
        out += QChar(u >= 0x80 && u < 0xA0 ? kHigh[u - 0x80] : char16_t(u));
    }
    return out;
}

QByteArray Texts::toWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    // Goes by UTF-16 unit, so a character stored as a surrogate pair becomes two "?".
    for (QChar c : text) {
        const int b = encodeChar(c.unicode());
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

// Uses the same lookup as toWindows1252, so true means that conversion replaces nothing.
bool Texts::fitsWindows1252(const QString& text) {
    for (QChar c : text)
        if (encodeChar(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace plat::sys
