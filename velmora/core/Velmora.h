#pragma once

#include "platform/db/Database.h"
#include "platform/db/FileCheck.h"
#include "platform/db/Recordset.h"
#include "platform/db/ShownEntry.h"

#include <QString>
#include <QVariant>

#include <array>
#include <functional>

namespace velmora {

// The shared state of the running address book: the globals every window and routine
// reads and writes. One object per running program; tests make a fresh one each time
// (Velmora::reset), so no test sees another's databases, settings or windows.
class Velmora {
public:
    // The state of the running program (made on first use).
    static Velmora& instance();
    // Drops the current state with all its windows and databases; the next use makes a
    // fresh one.
    static void reset();

    Velmora();
    ~Velmora();
    Velmora(const Velmora&) = delete;
    Velmora& operator=(const Velmora&) = delete;

    // --- database state (start-up, open and new database) ---
    QString WorkDir;          // folder of the address database and of all data files
    QString DbFileName;       // file name of the address database inside WorkDir
    QString AddressTableName; // name of the address table
    QString ReadOnlyFlag;     // "0" = shared and writable; anything else = exclusive, read-only
    QString IniSection;       // "Databases"
    QString IniFileName;      // "VELMORA.INI"
    QString PhoneDbFileName;  // "Telephone.mdb"
    QString PhoneTableName;   // "Telephone"

    plat::db::Database AddressDb;
    // The set the main window shows its entry from. Searches, lists and failed ways back may
    // leave it elsewhere: a command on the entry shown goes back to Shown first.
    plat::db::Recordset AddressRs;
    // The entry the main window shows, as read whole when shown; set only by RecordToMask,
    // empty while no entry is shown.
    plat::db::ShownEntry Shown;
    // The entry shown before it ("dataold" names it), kept by RecordToMask too.
    plat::db::ShownEntry ShownBefore;
    plat::db::Database AddressDb2;
    plat::db::Recordset AddressRs2;
    plat::db::Database GlobalViewDb;
    plat::db::Recordset GlobalViewRs;
    plat::db::Database PhoneDb;
    plat::db::Recordset PhoneRs;
    // The whole address file read for damage after the main window showed.
    plat::db::FileCheck AddressFileCheck;
    // The damage notice of the open address file once a check found it damaged ("" while
    // none did): nothing is saved into that file any more.
    QString AddressFileDamage;
    // What the main window does when the check, run after it showed, finds the file
    // damaged (set at the start; see StartupWindows::damagedAfterStart).
    std::function<void()> DamagedFileWindowOff;

    // True only when no command may write into the address database. Any value other
    // than "0" opens the database read-only, so every write guard uses the same rule.
    bool isReadOnly() const { return ReadOnlyFlag != QLatin1String("0"); }

    // --- settings and modes ---
    std::array<QString, 201> Settings;        // 1..196 = values of velmora.cfg by position
    int PasswordDialogMode = 0;               // 0 = check the password, 1 = set a new one
    int SearchStopFlag = 0;                   // result windows: 1 = an entry was chosen
    int EditMode = 0;                         // -1 while a new or changed entry is open
    int NewEntryMode = 0;                     // -1 from new-entry start to save/cancel
    std::array<QString, 9> TypeNames;         // 0..6 = names of the seven entry types
    QString DecimalSeparator;                 // win.ini [Intl] sDecimal
    std::array<QString, 11> ModemOptionFlags; // "0"/"1"
    std::array<QString, 101> DialerValues;    // 1..46 = the items of dialer.cfg read last
    QString SavedFieldColor;                  // back colour of the focused entry box
    QVariant MsgBoxAnswer;                    // answer of the last yes/no question

    // --- current entry, filter, sort, selection ---
    QString TypeFilterPattern; // "" or 7 chars of "1"/"?"
    QString RecordFilter;      // filter criterion last put on AddressRs
    QString SelectionCriteria; // selection conditions joined by " OR "
    QString SortField;         // field AddressRs is sorted by, without brackets
    // True while the main window's load selects the stored sort option: the load sorts
    // AddressRs itself right after, so the sort window's own load does not.
    bool SortLeftToMainLoad = false;
    QString SavedSortField;
    QString SavedBookmark;
    QString KeptEntryNumber;
    std::array<QString, 51> CurrentRecordFields; // selected columns of the current row

    // --- values single routines keep for themselves ---
    QString TypeMaskWork; // the Typ value RecordToMask read last
    QString PositionText; // position of the shown entry (ShowRecordPosition)
    QString CountText;    // number of entries (ShowRecordPosition)
    // --- searches ---
    QString SearchText;          // text of the last quick, one-field or grid search
    int SearchField = 0;         // field button chosen (1..29, 0 = none) or grid-search pass
    QString SearchCriteria;      // criterion of the last one-field search or grid pass
    int FoundEntryNumber = 0;    // running number last clicked or chosen in a result window
    QString LastQuickSearchTerm; // term of the quick search window when it was last left
    QString WeekdayName;         // main window clock
    // --- serial letters ---
    int MailMergeKeyField = 0;            // sort key 0..28 of the serial-letter list
    QString BirthdayCriteria;             // "[Geburtstag] like '...'" of the birthday list
    int LoopIndex = 0;                    // rows walked by the last list fill
    double LabelColumnHeight = 0;         // cm; kept when a label run cannot compute it
    QString ChosenDbFolder, ChosenDbFile; // database picked in the database list

    // The windows themselves live in plat::forms::Application (one instance per class,
    // loaded on first touch), which tests also make fresh.

    // The one way out of the open address file, whatever leaves it (closing, another file,
    // a start or an open that gave up, a damage verdict, a compaction, the program's end):
    // its check stops without waiting, the file is forgotten by the write guard unless it
    // was found damaged, the four address handles close, and the window is told. Safe when
    // no file is open. fileTurn() moves on.
    void leaveAddressFile();
    // Counts the leaves of the open address file: a run that gives the windows turns and
    // finds it moved on has lost the file it was reading.
    quint64 fileTurn() const { return fileTurn_; }

    // Handles are shared references: a default one is "not set"; closing is safe twice.
    // Leaves the address file and closes the other recordsets and databases (program end,
    // tests).
    void shutdown();

private:
    quint64 fileTurn_ = 0;
};

// Short access to the running program's state.
inline Velmora& vm() {
    return Velmora::instance();
}

} // namespace velmora
