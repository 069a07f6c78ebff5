#pragma once

#include <QString>

namespace orbendal {

// The twelve free fields of a day, numbered 1 to 12 as the main window hints them
// ("Feld 1" .. "Feld 12") and as the search and the value list choose them.
class FreeFields {
public:
    static constexpr int Count = 12;
    // The day table's column of field 1..12; "" for any other number.
    static QString column(int number);
};

} // namespace orbendal
