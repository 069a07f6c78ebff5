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
    // position line, and into om().ShownDay: the one place that sets the day shown. Returns
    // quietly when there is no current row. The row is read whole first: when it cannot be
    // read (another program holds the file) no day shows, the commands on the shown day are
    // off, the user is told, and false comes back. A day another program deleted is said
    // once, the days are read again and the day now at its place is shown.
    static bool ShowCurrentEntry(Hauptmaske& w);
    // A command on the day shown goes back to it first: DayRs on it, read whole as the file
    // holds it now, and the window showing it so; true. A day another program deleted is
    // said once, the days are read again and the day now at its place is shown; a day that
    // cannot be read (the file in use) is said with `cannot` first, and the window keeps
    // what it shows; false both, and the command acts on nothing.
    static bool BackToShownDay(Hauptmaske& w, const QString& cannot);
    // The day shown before something else was put into the window (a new day that could not
    // be stored, an edit cancelled while the file is in use), from its values as last read,
    // without reading the file; with no day shown before, the set's current row.
    static void ShowKeptDay(Hauptmaske& w);
    // Whether a move of DayRs went ahead. One that could not read its day (another program
    // holds the file) left DayRs on the day shown: the user is told, once. A move off an end
    // or in an empty set is no failure to tell.
    static bool moved(const plat::db::Status& st);
    // Back to the day at bookmark (empty: the current row) and shows it. A day that cannot
    // be read now is told (moved) and the day shown stays.
    static void ShowEntryAt(Hauptmaske& w, const QString& bookmark);
    // Tells the user that the day cannot be shown, and why.
    static void tellCannotShow(const plat::db::Status& why);
    // The day at the position cannot be read: no other day's boxes stay in the window, the
    // commands on the shown day are off, and the user is told why (a day that is gone is
    // told by whoever meets its loss).
    static void cannotShow(Hauptmaske& w, const plat::db::Status& why);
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
