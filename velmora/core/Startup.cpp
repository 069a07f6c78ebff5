#include "velmora/core/Startup.h"

#include "platform/db/Database.h"
#include "platform/db/FileCheck.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/Folders.h"
#include "platform/system/TemporaryNames.h"
#include "velmora/core/IniFile.h"
#include "velmora/core/Velmora.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace velmora {

namespace {

using plat::db::Database;
using plat::db::OpenMode;
using plat::sys::Folders;

QString programFolder() {
    return Folders::programDir();
}

// An empty working folder means the root folder, as the old "\name" did.
QString databasePath(const Velmora& s) {
    return Folders::join(s.WorkDir.isEmpty() ? QStringLiteral("/") : s.WorkDir, s.DbFileName);
}

// The defaults the program falls back to when the INI file points nowhere useful.
void fallBackToDefaults(Velmora& s) {
    s.DbFileName = QStringLiteral("velmora.mdb");
    s.WorkDir = programFolder();
    s.AddressTableName = QStringLiteral("Adressenstamm");
}

// The fallback block: bad working folder or a failed exclusive read-only open.
void invalidFolderFallback(Velmora& s) {
    plat::forms::MsgBox(QStringLiteral("Das verzeichniss ist üngültig !"));
    DeleteDatabaseIniFile();
    fallBackToDefaults(s);
    s.ReadOnlyFlag = QStringLiteral("0");
}

// A working folder "exists" for the directory search when it is empty (the root of the
// current drive in the old program) or names a folder.
bool folderSearchable(const QString& dir) {
    return dir.isEmpty() || QFileInfo(dir).isDir();
}

// A damaged file is named and left alone until a backup is back: nothing is read from it
// either, so the main window stays empty instead of raising one read error after the other,
// and no sort or list brings its entries back.
void reportDamage(const QString& path) {
    Velmora& s = vm();
    s.AddressFileDamage = plat::db::Database::damageNotice(QDir::toNativeSeparators(path));
    // The status line says so as long as the file stays, as after the check's verdict.
    if (s.AddressFileCheck.phase() != plat::db::FileCheck::Phase::Damaged)
        s.AddressFileCheck.foundDamaged(path);
    s.leaveAddressFile();
    plat::forms::MsgBox(s.AddressFileDamage, plat::forms::vbOKOnly + plat::forms::vbCritical);
}

// What loads a file another program held at the start, once it lets go of it.
const QString kLoadCommand = QStringLiteral("Datei > Öffnen");

// A file that could not be opened or read is named with the reason; a file another program
// holds while it writes is in use, neither damaged nor empty: its entries are left alone.
void reportUnopened(const QString& path, const plat::db::Status& why) {
    plat::forms::MsgBox(
        plat::db::FileCheck::notOpenedAtStart(QDir::toNativeSeparators(path), why, kLoadCommand));
}

// A file that could not be read is not kept open unchecked: it is left as before its
// open, and the next open looks at it anew.
void reportUnreadable(const QString& path, const plat::db::Status& why) {
    if (why.code() == plat::db::ErrorCode::Damaged) {
        reportDamage(path);
        return;
    }
    vm().leaveAddressFile();
    reportUnopened(path, why);
}

bool databaseFileExists(const Velmora& s) {
    const QFileInfo fi(databasePath(s));
    return fi.exists() && fi.isFile() && !fi.isHidden();
}

} // namespace

void CheckWholeAddressFileLater() {
    Velmora& s = vm();
    s.AddressFileDamage.clear();
    s.AddressFileCheck.startFullCheckOf(
        s.AddressDb, [shownPath = databasePath(s)](const plat::db::Status& verdict) {
            if (!verdict)
                reportDamage(shownPath);
            if (auto windowOff = vm().DamagedFileWindowOff; windowOff && !verdict)
                windowOff();
        });
}

bool CheckAddressesRead() {
    Velmora& s = vm();
    if (!s.AddressRs.isOpen())
        return true;
    // A damage the keys met is the file check's to tell, in its words, as it reads the file.
    const plat::db::Status read = s.AddressRs.readStatus();
    if (read || read.code() == plat::db::ErrorCode::Damaged)
        return true;
    reportUnreadable(databasePath(s), read);
    if (auto windowOff = s.DamagedFileWindowOff)
        windowOff();
    return false;
}

StartupResult Main(StartupWindows& windows) {
    Velmora& s = vm();
    s.IniSection = QStringLiteral("Databases");
    s.IniFileName = QStringLiteral("VELMORA.INI");
    s.DbFileName = GetINIString(QStringLiteral("Filename"), QStringLiteral("velmora.mdb"));
    s.WorkDir = Folders::normalize(GetINIString(QStringLiteral("Workdir"), programFolder()));
    s.AddressTableName = GetINIString(QStringLiteral("Dbvelmora"), QStringLiteral("Adressenstamm"));
    s.PhoneDbFileName = QStringLiteral("Telephone.mdb");
    s.PhoneTableName = QStringLiteral("Telephone");
    s.ReadOnlyFlag = GetINIString(QStringLiteral("ReadOnly"), QStringLiteral("0"));
    s.PasswordDialogMode = 0;

    // The database list; when it cannot be opened its features find no list.
    if (auto db = Database::open(Folders::join(programFolder(), QStringLiteral("GlobalView.mdb")))) {
        s.GlobalViewDb = *db;
        if (auto rs = s.GlobalViewDb.openRecordset(QStringLiteral("GlobalView")))
            s.GlobalViewRs = *rs;
    }

    if (!folderSearchable(s.WorkDir)) {
        invalidFolderFallback(s);
    } else if (!databaseFileExists(s)) {
        plat::forms::MsgBox(QStringLiteral("Die Ursprüngliche Datenbank konnte nicht gefunden werden"));
        DeleteDatabaseIniFile();
        fallBackToDefaults(s);
    }

    plat::sys::TemporaryNames::removeLeftovers({s.WorkDir, Folders::windowsDir(), programFolder()});

    // From the password check on the steps run once more after a failed exclusive open.
    bool fallbackUsed = false;
    plat::db::Status openError;
    // Shut before the open; put back as it was when the start reads no verdict of it.
    std::optional<plat::db::FileCheck::Shut> shut;
    for (;;) {
        if (QFileInfo::exists(Folders::join(s.WorkDir, QStringLiteral("lumet.pwd"))) &&
            !windows.askPassword())
            return StartupResult::Ended;

        windows.showSplash(s.DbFileName, s.WorkDir,
                           GetINIString(QStringLiteral("Dbvelmora"), QStringLiteral("Adressenstamm")),
                           s.ReadOnlyFlag == QLatin1String("1"));
        windows.splashProgress(250, QStringLiteral("Programm start..."));
        windows.splashProgress(250, QStringLiteral("Öffne Datenbank..."));

        const OpenMode mode = s.isReadOnly() ? OpenMode::ExclusiveReadOnly : OpenMode::Shared;
        shut.reset();
        shut.emplace(databasePath(s));
        auto db = Database::open(databasePath(s), mode);
        if (!db && mode == OpenMode::ExclusiveReadOnly && !fallbackUsed) {
            fallbackUsed = true;
            invalidFolderFallback(s);
            continue;
        }
        if (db) {
            s.AddressDb = *db;
            // The start reads every row's key once: through a small page cache. Walks
            // afterwards have the usual one again.
            s.AddressDb.setSmallPageCache(true);
        } else {
            openError = db.status();
        }
        break;
    }

    bool tableOpen = false;
    // A bounded first look now; a large file is read whole once the window shows.
    plat::db::Status damage;
    bool wholeFileRead = true;
    if (s.AddressDb.isOpen())
        damage = plat::db::FileCheck::firstLook(s.AddressDb, &wholeFileRead);
    plat::db::Status tableRead;
    if (s.AddressDb.isOpen()) {
        if (auto rs = s.AddressDb.openRecordset(s.AddressTableName)) {
            s.AddressRs = *rs;
            tableOpen = true;
        } else {
            tableRead = rs.status();
        }
        const OpenMode mode = s.isReadOnly() ? OpenMode::ExclusiveReadOnly : OpenMode::Shared;
        if (auto db2 = Database::open(databasePath(s), mode)) {
            s.AddressDb2 = *db2;
            if (auto rs2 = s.AddressDb2.openRecordset(s.AddressTableName))
                s.AddressRs2 = *rs2;
        }
    }

    if (auto phone = Database::open(Folders::join(s.WorkDir, s.PhoneDbFileName))) {
        s.PhoneDb = *phone;
        if (auto rs = s.PhoneDb.openRecordset(s.PhoneTableName)) {
            rs->setSort(QStringLiteral("[Numeroatual]") + QStringLiteral(" ASC"));
            if (auto sorted = rs->openRecordset())
                s.PhoneRs = *sorted;
            else
                s.PhoneRs = *rs;
        }
    }

    windows.splashProgress(500, QString());

    // Relative names of later steps resolve in the working folder.
    if (!s.WorkDir.isEmpty())
        QDir::setCurrent(s.WorkDir);

    // The main window must not work on empty handles: say so and keep the entry
    // commands off.
    if (!s.AddressDb.isOpen()) {
        reportUnopened(databasePath(s), openError);
    } else if (!damage) {
        reportUnreadable(databasePath(s), damage);
        tableOpen = false;
    } else if (tableRead.code() == plat::db::ErrorCode::TableNotFound) {
        plat::forms::MsgBox(QStringLiteral("Die Tabelle %1 wurde in der Datenbank %2 nicht gefunden.")
                                .arg(s.AddressTableName, QDir::toNativeSeparators(databasePath(s))));
    } else if (!tableRead) {
        // The table list met another program's write: the file is in use, its table there.
        reportUnreadable(databasePath(s), tableRead);
    }

    s.DamagedFileWindowOff = windows.damagedAfterStart();
    s.AddressFileCheck.observe(windows.checkChanged());
    windows.showMainWindow(tableOpen);
    // The window's load read the entries' keys, the start's first read of the whole table.
    const plat::db::Status keys = s.AddressRs.isOpen() ? s.AddressRs.readStatus() : plat::db::Status::ok();
    const bool keysRead = !tableOpen || CheckAddressesRead();
    s.AddressDb.setSmallPageCache(false);
    if (tableOpen && keysRead && !wholeFileRead)
        CheckWholeAddressFileLater();
    // A file left unread (another program held it) is put back as it was before the start.
    if (s.AddressDb.isOpen() || damage.code() == plat::db::ErrorCode::Damaged)
        shut->keep();
    // An empty window must not pass for a file without addresses.
    using plat::db::ErrorCode;
    if (!s.AddressDb.isOpen() && (openError.code() == ErrorCode::InUse || damage.code() == ErrorCode::InUse ||
                                  tableRead.code() == ErrorCode::InUse || keys.code() == ErrorCode::InUse))
        s.AddressFileCheck.unread(s.DbFileName, kLoadCommand);
    return StartupResult::Running;
}

} // namespace velmora
