/*
 * Scans a note for the hour part of a given time, writes the minutes over a "00" that follows it,
 * and reports the changed text with the selection and the places written, leaving the caller's own
 * string untouched.
 */
#include "orbendal/core/HourFinder.h"

namespace orbendal {

// Cuts time by position, so it must have two-digit hours: "14:37:05" gives the search text "14:"
// and the minutes "37". Without a match the result carries the text unchanged, selStart -1 and no
// stamps.
HourFinder::Result HourFinder::find(const QString& text, const QString& time, bool isToday) {
    Result r;
    r.text = text;
    const QString h = time.left(3);
    const QString minutes = time.mid(3, 2);
    // There is no break on a match: each hit overwrites the selection, so the last one decides it,
    // while every "00" hit is stamped on the way. Two characters replace two, so the length and
    // the positions already in stamps stay valid.
    for (qsizetype i = 0; i + h.size() <= r.text.size(); ++i) {
        // The hour is matched anywhere in the text, not just at the start of a line.
        if (QStringView(r.text).mid(i, h.size()).compare(h, Qt::CaseInsensitive) != 0)
            continue;
        // The two characters after the matched colon.
        const qsizetype at = i + 3;
        // Preselects the two minute characters; this stands when the line already has minutes or
        // the day is not today.
        r.selStart = int(at);
        r.selLength = 2;
        // Minutes other than "00" are kept, so a line stamped earlier is not stamped again. At
        // 14:37 "14:00 Besprechung" matches at 0, at is 3, and the text becomes "14:37
        // Besprechung" with 3 added to stamps.
        if (isToday && r.text.mid(at, 2) == QLatin1String("00")) {
            r.text.replace(at, 2, minutes);
            r.stamps << int(at);
            // Moves the selection past the minutes and the character after them, from 3 to 6 in
            // that example; selLength stays 2.
            r.selStart = int(at + 3);
        }
    }
    return r;
}

} // namespace orbendal
