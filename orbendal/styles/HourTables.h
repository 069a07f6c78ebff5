#pragma once

#include <QString>

namespace orbendal {

// The two hour tables a new day's note can start from, as RTF text: one line per hour
// from 00:00 to 23:00 with the working hours 06:00 to 18:00 in another colour.
class HourTables {
public:
    // Black hours, blue working hours, each time followed by a blank and a CR.
    static QString LightHourTable();
    // Light grey hours, cyan working hours, for a black note.
    static QString DarkHourTable();
};

} // namespace orbendal
