#pragma once

#include <QList>
#include <QString>

namespace orbendal {

// Finds the current hour in a note laid out as an hour table ("14:00 Besprechung") and, on
// today's day, stamps the current minutes into an hour line that still reads ":00".
class HourFinder {
public:
    struct Result {
        QString text;      // the note's plain text after the stamp
        int selStart = -1; // selection left by the last match (-1: no match)
        int selLength = 0;
        QList<int> stamps; // positions where the minutes were written
    };
    // time as "hh:mm:ss"; isToday: the shown day is today.
    static Result find(const QString& text, const QString& time, bool isToday);
};

} // namespace orbendal
