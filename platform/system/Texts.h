#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace plat::sys {

// Text conversions of the old run-time with German regional settings: date and time
// texts, Val/Str/CInt, the numeric Format patterns and Windows-1252.
class Texts {
public:
    // dd.mm.yyyy with the given separator ("" for an invalid date).
    static QString dateText(const QDate& date, const QString& separator = QStringLiteral("."));
    // hh:mm:ss ("" for an invalid time).
    static QString timeText(const QTime& time);
    // Reads d.m.yyyy (also with "/" or "-", two-digit years as 19xx/20xx like the old
    // run-time: 00-29 are 20xx); nullopt when it is no date.
    static std::optional<QDate> parseDate(const QString& text);
    // Reads h:mm or h:mm:ss; nullopt when it is no time.
    static std::optional<QTime> parseTime(const QString& text);
    // "Sonntag" .. "Samstag".
    static QString weekdayName(const QDate& date);
    // Weekday 1 (Sunday) to 7 (Saturday), as the old Weekday().
    static int weekdayNumber(const QDate& date);
    // "Januar" .. "Dezember" for 1 to 12, "" otherwise.
    static QString monthName(int month);
    // UCase(): letter by letter, so a text keeps its length and "ß" stays "ß" (Qt's
    // toUpper() makes it "SS").
    static QString ucase(const QString& text);

    // Val(): the number a text begins with ("." as decimal point, blanks ignored, &H/&O
    // prefixes); 0 when there is none.
    static double val(const QString& text);
    // Str(): a blank before a non-negative number, "-" before a negative one.
    static QString str(double value);
    static QString str(qint64 value);
    static QString str(int value) { return str(static_cast<qint64>(value)); }
    // A number as the print statement writes it: sign position, digits, one blank.
    static QString printNumber(qint64 value);
    // CInt(): a 16-bit whole number rounded half to even, nullopt when the text is no number
    // or out of range. decimalSign is the regional decimal sign.
    static std::optional<int> cInt(const QString& text, const QString& decimalSign = QStringLiteral(","));
    // CLng(): the same for 32 bits.
    static std::optional<qint32> cLng(const QString& text, const QString& decimalSign = QStringLiteral(","));

    // Format() with a numeric pattern of "0", "#", "." and ",": "0#" gives 01, "######0.00"
    // 1234,50, "####.##" 29,7. The decimal sign replaces the pattern's ".".
    static QString format(double value, const QString& pattern,
                          const QString& decimalSign = QStringLiteral(","));
    // The named format "Fixed": at least one digit, exactly two decimals.
    static QString fixed(double value, const QString& decimalSign = QStringLiteral(","));
    // "0#": at least two digits.
    static QString twoDigits(qint64 value);

    // Windows-1252 bytes to text and back; characters that 1252 lacks become "?".
    static QString fromWindows1252(const QByteArray& bytes);
    static QByteArray toWindows1252(const QString& text);
    // True when every character of text exists in Windows-1252.
    static bool fitsWindows1252(const QString& text);
};

} // namespace plat::sys
