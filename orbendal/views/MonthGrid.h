#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace orbendal {

// What the month overview shows for one run of its builder: the month and year it lists,
// its title texts, which weekday heads each of the seven columns and which of the cells
// 29 to 31 the month has. Worked out from the shown day's date text and, in search mode,
// the typed month and year; nothing here touches a window.
class MonthGrid {
public:
    struct Input {
        QString entryDate; // the date text of the shown day, "05.09.2005"
        QString separator; // the date separator, one character
        bool searchMode = false;
        QString monthBox; // the typed month and year (read in search mode only)
        QString yearBox;
    };
    struct View {
        QString dia;                    // the entry's day, its first two characters
        int highlight = 0;              // the cell to highlight, 0 = none
        QString mes;                    // the month shown, as text
        QString ano;                    // the year shown, as text
        std::optional<QString> monat;   // month name; nothing keeps the previous one
        std::optional<QString> weekday; // weekday of the entry's date; nothing keeps it
        // Short weekday names heading columns 1..7; nothing when the month is no date.
        std::optional<std::array<QString, 7>> header;
        std::array<bool, 3> shown{}; // cells 29, 30, 31
    };

    static View build(const Input& in);

    // The short names "Son".."Sam" heading the columns when day 1 is weekday w (1 = Sunday).
    static std::array<QString, 7> header(int firstWeekday);
    // Day, month and year read day first from a text split by the separator; the parts may
    // have any number of digits. Nothing when they name no day of the calendar.
    static std::optional<QDate> dayFirst(const QString& text, const QString& separator);
    // 1 = Sunday .. 7 = Saturday.
    static int weekdayNumber(const QDate& day);
};

} // namespace orbendal
