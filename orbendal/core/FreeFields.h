#pragma once

#include <QString>

namespace orbendal {

// The twelve free fields of a day, numbered 1 to 12 as the main window hints them
// ("Feld 1" .. "Feld 12") and as the search and the value list choose them. The one
// table of their columns; the main window's field boxes, the search and the value list
// all read it here.
class FreeFields {
public:
    static constexpr int Count = 12;
    // The day table's column of field 1..12; "" for any other number.
    static QString column(int number);
    // The number of a free field's column, letter case aside; 0 for any other column.
    static int number(const QString& column);
    // "01" .. "12": how the main window keeps the field last changed.
    static QString code(int number);
    // "Feld 1" .. "Feld 12": the hint of the field's box.
    static QString hint(int number);
};

} // namespace orbendal
