#pragma once

#include "platform/db/Database.h"
#include "platform/db/FileCheck.h"
#include "platform/db/Recordset.h"
#include "platform/db/ShownEntry.h"

#include <QString>

#include <array>

namespace orbendal {

// The shared state of the running planner: the globals every window and routine reads and
// writes. One object per running program; tests make a fresh one each time (reset), so no
// test sees another's database, settings or edit state.
class Orbendal {
public:
    static Orbendal& instance();
    // Drops the current state with its database; the next use makes a fresh one.
    static void reset();

    Orbendal() = default;
    ~Orbendal();
    Orbendal(const Orbendal&) = delete;
    Orbendal& operator=(const Orbendal&) = delete;

    // --- start-up (Plenvo.INI) ---
    QString PlannerWorkDir;    // folder of the database, Plenvo.CFG, Plenvo.pwd and sounds
    QString PlannerDbFileName; // database file inside the working folder
    QString DayTableName;      // day table inside the database

    plat::db::Database PlannerDb;
    // The days of the main window. Its current row is where the last move or find left it:
    // a command on the day shown goes back to ShownDay first.
    plat::db::Recordset DayRs;
    // The day the main window shows, as one thing (bookmark, place, values read whole): set
    // only by DayEntryTransfer::ShowCurrentEntry, empty while no day is shown.
    plat::db::ShownEntry ShownDay;

    // The whole-file read of a large database, after the main window showed.
    plat::db::FileCheck PlannerFileCheck;
    // Why the database or its day table could not be opened ("" when open); the main
    // window then keeps its entry commands off.
    QString OpenFailure;
    // The database could be opened only for reading: days are shown, never changed.
    bool ReadOnly = false;
    // Today's day could not be made yet (the file's check still ran, another program held
    // the file, an edit was open, or it was being made already): the next chance makes it.
    bool NewDayPending = false;
    // Today's day is being looked up or made: a second look meanwhile (a tick from within a
    // wait) would not see it.
    bool NewDayUnderWay = false;
    bool dayTableOpen() const { return DayRs.isOpen(); }

    // --- settings (Plenvo.CFG) ---
    std::array<QString, 201> PlannerSettings; // 1..106 = the items of Plenvo.CFG by position

    // --- main window load ---
    std::array<QString, 8> PlannerTypeNames; // 0..6 the names of the seven types
    QString PlannerDecimalSeparator;         // win.ini [Intl] sDecimal
    QString PlannerDateSeparator;            // first character of win.ini [Intl] sDate

    // --- day entries ---
    bool DayEditMode = false;       // an entry is open for editing (SetDayEditMode only)
    QString EntryWeekdayName;       // weekday of the shown entry's date
    QString TodayWeekdayName;       // weekday of the system date
    qint32 SavedFieldForeColor = 0; // the focused box's own colours while an edit
    qint32 SavedFieldBackColor = 0; // gives it white and black

    // The one way out of the open day file, whatever leaves it (another file taken up, a
    // compaction or copy, a start or open that gave up, a damage verdict, the program's end):
    // an edit open on the day set ends unsaved, the file's check ends without waiting, the day
    // set and database close, and the window is told. Safe twice.
    // Every list read from the file is emptied then (FileList), and fileTurn() moves on.
    void leaveFile();
    // Counts the leaves of the open day file: a walk that gives the windows turns and finds
    // it moved on after one ends, adding nothing of the file left to its list.
    quint64 fileTurn() const { return fileTurn_; }

    // Path of a file in the working folder, found whatever the case of its name.
    QString workFile(const QString& name) const;

private:
    quint64 fileTurn_ = 0;
    // Off at the end: the windows may be gone already.
    bool tellsLists_ = true;
};

inline Orbendal& om() {
    return Orbendal::instance();
}

} // namespace orbendal
