#pragma once

#include "platform/db/Status.h"

#include <QString>

namespace orbendal {

class Hauptmaske;

// Moves the current row of DayRs into the main window and back. Every move to another day
// and every save, cancel or delete ends in ShowCurrentEntry.
class DayEntryTransfer {
public:
    // The current row into the boxes, note, types, running number, caption, picture and
    // position line. Returns quietly when there is no current row.
    static void ShowCurrentEntry(Hauptmaske& w);
    // The window into the current row, which the caller has opened with addNew or edit
    // and stores afterwards. An error in one of the eighteen boxes is returned.
    static plat::db::Status SaveCurrentEntry(Hauptmaske& w);
    // Empties the boxes, the type boxes and the note.
    static void ClearEntryFields(Hauptmaske& w);
    // No day shown: nothing of the day shown before stays, neither its boxes nor its date
    // in the title, its picture, its number or a hint on it in the status line.
    static void ShowNoEntry(Hauptmaske& w);
    // "Eintrag N von M", or "Ändern N von M" while an edit is open.
    static void ShowEntryPosition(Hauptmaske& w);
    // Loads the day's picture and fits it into its panel.
    static void ShowDayPicture(Hauptmaske& w);

    // The seven type boxes as "0"/"1" characters, and back ("1" ticks, anything else not).
    static QString typeMask(const Hauptmaske& w);
    static void setTypeMask(Hauptmaske& w, const QString& mask);
};

} // namespace orbendal
