#pragma once

#include "platform/db/Database.h"
#include "platform/db/FileCheck.h"
#include "platform/db/Status.h"

#include <QString>
#include <functional>
#include <optional>

namespace velmora {

// The address database the program works on: checking a chosen file, opening its two
// handles before anything of the open one is given up, and writing the INI keys that make
// the next start open it.
class DatabaseSwitch {
public:
    // The two handles with one dynaset each on the address table.
    struct Handles {
        plat::db::Database db;
        plat::db::Recordset rs;
        plat::db::Database db2;
        plat::db::Recordset rs2;
        // The check before the open read every page (a small file); else the whole file
        // is read once the database is open.
        bool wholeFileRead = false;
        // From the read of the entries' keys on, no other program changes the file, so
        // everything the open goes on to read (the sort, the entry shown) is read whole.
        plat::db::Database::ReadHold reads;
        void close();
    };

    // Whether path is one of our address databases holding the table. The message names
    // the file: missing, a legacy file for the import tool, damaged, in use by another
    // program, or without the table. Damage is looked for as at the start, bounded
    // (FileCheck::firstLook); wholeFileRead tells whether that read every page.
    // The look waits only a moment for another program's lock: it runs on the window thread.
    // Call it under a Shut (shutUnlessOpen), so the look writes nothing into the file.
    static plat::db::Status checkAddressFile(const QString& path, const QString& table,
                                             bool* wholeFileRead = nullptr);
    // A file about to be looked at, shut to writes until it is found sound; none for the
    // program's open file, which was looked at when it was opened.
    static std::optional<plat::db::FileCheck::Shut> shutUnlessOpen(const QString& path);
    // Opens both handles on path (both read-only when readOnly); nothing changes on failure.
    // goOn is asked once the file was found good, before anything of it is held; false gives
    // Cancelled without words.
    static plat::db::Result<Handles> openHandles(const QString& path, const QString& table, bool readOnly,
                                                 const std::function<bool()>& goOn = {});
    // Open first, switch after: the new handles open, then the old ones close and the
    // globals (WorkDir, DbFileName, ReadOnlyFlag) follow; the pages the check before the
    // open left unread are read afterwards, as at the start. On failure the open database
    // stays as it was and the status says why.
    // With reads given, the open's hold of the file goes there (see Handles::reads): the
    // caller ends it once the open has shown its entry.
    // way names the way out of the open file: an entry open for input is asked about
    // (MainWindowExit::leaveOpenEntry) once the file picked was found good; kept by the user,
    // the status is Cancelled without words. Without a way such an entry refuses the switch.
    static plat::db::Status switchTo(const QString& path, bool readOnly,
                                     plat::db::Database::ReadHold* reads = nullptr, const QString& way = {});
    // The open file given up, with the views that read through its handles (the table view).
    static void leaveOpenFile();
    // The second handle reopened on the open file in the first handle's mode, so that it
    // sees the rows stored since. The previous second handle is closed first.
    static plat::db::Status ReopenSecondDatabase();

    // Writes Dbvelmora, Workdir, Filename and ReadOnly (and DbTelephone = "0" for a new
    // database) into the INI file; false when the file cannot be written.
    static bool writeIniKeys(bool withTelephone);
    // The open database's full path.
    static QString openPath();
    // Whether two paths name one file (the second need not exist).
    static bool sameFile(const QString& a, const QString& b);
    // The main window's title for the open database; the window's own name with none open.
    static QString MainWindowTitle();
    // The title follows the file open now: set whenever a file is taken up or left.
    static void showTitle();
};

} // namespace velmora
