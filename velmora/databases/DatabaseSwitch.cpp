#include "velmora/databases/DatabaseSwitch.h"

#include "platform/db/EngineFile.h"
#include "platform/db/FileCheck.h"
#include "platform/forms/Application.h"
#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"
#include "velmora/core/PathParts.h"
#include "velmora/core/Startup.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/HauptmaskeLayout.h"
#include "velmora/mainwindow/MainWindowExit.h"
#include "velmora/mainwindow/MainWindowLoad.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/RecordPosition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

namespace velmora {

using plat::db::Database;
using plat::db::ErrorCode;
using plat::db::OpenMode;
using plat::db::Result;
using plat::db::Status;

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The windows beside the main one whose lists or numbers were read from the address file
// (hits, history, letter lists, the dialer's entry) close once another file is open: none
// leads into that file by number.
void closeListsOfFile() {
    auto& app = plat::forms::Application::current();
    for (const char* name : {"Message", "mala", "malasp", "Schnellsuchen", "DIALER", "Gitter", "replay"})
        if (plat::forms::Form* w = app.loadedByName(QString::fromLatin1(name)))
            app.unload(*w);
}

// The table view reads through the open file's own handle, not by number: it goes whenever
// that handle does, the same file opened again too.
void closeTableView() {
    auto& app = plat::forms::Application::current();
    if (plat::forms::Form* w = app.loadedByName(QStringLiteral("dbgridfrm")))
        app.unload(*w);
}

Hauptmaske* mainWindow() {
    return dynamic_cast<Hauptmaske*>(
        plat::forms::Application::current().loadedByName(QStringLiteral("Hauptmaske")));
}

// An entry open for input stays with its file: a way out asks about it once it knows it goes
// on (MainWindowExit::leaveOpenEntry).
bool entryOpen() {
    auto* hm = mainWindow();
    return hm && MainWindowMode::editOpen(*hm);
}

Status fail(ErrorCode code, const QString& text) {
    return Status(code, text);
}

// Why the file at path cannot be opened. A file another program writes or compacts is in
// use, known by its code and said in our own words: the engine's words name the file again.
Status cannotOpen(const QString& path, const Status& why) {
    // The program's own work held the file a moment: the layer's words say so.
    if (why.code() == ErrorCode::BeingPrepared)
        return why;
    if (why.code() == ErrorCode::InUse)
        return fail(
            ErrorCode::InUse,
            QStringLiteral("Die Datei %1 wird gerade von einem anderen Programm benutzt und kann jetzt "
                           "nicht geöffnet werden. Bitte versuchen Sie es gleich noch einmal.")
                .arg(shown(path)));
    return fail(ErrorCode::CannotOpen, QStringLiteral("Die Datei%1 kann nicht geöffnet werden: %2")
                                           .arg(plat::db::fileUnlessNamed(shown(path), why), why.message()));
}

} // namespace

void DatabaseSwitch::Handles::close() {
    reads.release();
    rs.close();
    db.close();
    rs2.close();
    db2.close();
}

Status DatabaseSwitch::checkAddressFile(const QString& path, const QString& table, bool* wholeFileRead) {
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        return fail(ErrorCode::FileNotFound,
                    QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(shown(path)));
    // The file may be the one open now: a descriptor of our own would drop its locks on close.
    QByteArray head;
    if (const plat::db::EngineFile f(path); f.isOpen()) {
        head = f.read(0, 64);
    } else {
        // The reason without opening the file: closing a descriptor of our own would drop the
        // program's locks on it all the same.
        const int why = ::access(QFile::encodeName(path).constData(), R_OK) == 0 ? EIO : errno;
        return fail(ErrorCode::CannotOpen, QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                                               .arg(shown(path), qt_error_string(why)));
    }
    // Files of the old database engine name their engine near the start.
    if (head.contains("Standard Jet DB") || head.contains("Standard ACE DB"))
        return fail(
            ErrorCode::CannotOpen,
            QStringLiteral("Die Datei %1 ist eine Datenbank im alten Format. Bitte übernehmen Sie die "
                           "Adressen mit dem Importprogramm Fennick.")
                .arg(shown(path)));
    if (!head.startsWith("SQLite format 3"))
        return fail(ErrorCode::CannotOpen,
                    QStringLiteral("Die Datei %1 ist keine Adressdatenbank von Velmora.").arg(shown(path)));
    // The look runs on the window thread: a file another program is writing is in use at
    // once, not waited for.
    auto db = Database::open(path, OpenMode::Shared);
    if (!db && !db.status().heldForNow())
        // A write-protected file may still be read.
        db = Database::open(path, OpenMode::ExclusiveReadOnly);
    if (!db)
        return cannotOpen(path, db.status());
    Status st;
    if (const Status look = plat::db::FileCheck::firstLook(*db, wholeFileRead);
        look.code() == ErrorCode::Damaged) {
        st = fail(ErrorCode::Damaged, Database::damageNotice(shown(path)));
    } else if (!look) {
        st = cannotOpen(path, look);
    } else if (auto def = db->tableDef(table); def.code() == ErrorCode::TableNotFound) {
        st = fail(ErrorCode::TableNotFound,
                  QStringLiteral("Die Datei %1 enthält keine Tabelle %2.").arg(shown(path), table));
    } else if (!def) {
        // The table list met another program's write: the file is in use, not foreign.
        st = cannotOpen(path, def.status());
    } else if (auto rs = db->openRecordset(table); !rs) {
        st = rs.code() == ErrorCode::Damaged ? fail(ErrorCode::Damaged, Database::damageNotice(shown(path)))
                                             : cannotOpen(path, rs.status());
    } else {
        rs->close();
    }
    db->close();
    return st;
}

std::optional<plat::db::FileCheck::Shut> DatabaseSwitch::shutUnlessOpen(const QString& path) {
    if (vm().AddressDb.isOpen() && sameFile(path, openPath()))
        return std::nullopt;
    return std::optional<plat::db::FileCheck::Shut>(std::in_place, path);
}

Result<DatabaseSwitch::Handles> DatabaseSwitch::openHandles(const QString& path, const QString& table,
                                                            bool readOnly,
                                                            const std::function<bool()>& goOn) {
    Handles h;
    auto shut = shutUnlessOpen(path);
    if (Status st = checkAddressFile(path, table, &h.wholeFileRead); !st)
        return st;
    // Asked before the file is held: no hold lasts across a question.
    if (goOn && !goOn())
        return Status(ErrorCode::Cancelled, QString());
    const OpenMode mode = readOnly ? OpenMode::ExclusiveReadOnly : OpenMode::Shared;
    auto open = [&](plat::db::Database& db, plat::db::Recordset& rs) -> Status {
        auto d = Database::open(path, mode);
        if (!d)
            return d.status();
        db = *d;
        auto r = db.openRecordset(table);
        if (!r)
            return r.status();
        rs = *r;
        return Status::ok();
    };
    Status st = open(h.db, h.rs);
    if (st)
        st = open(h.db2, h.rs2);
    // The entries' keys are read before anything of the open file is given up: a file
    // another program writes just then is left whole, and the open one stays. A damage
    // they meet is the file check's to tell.
    if (st) {
        (void)h.rs.recordCount();
        if (const Status keys = h.rs.readStatus(); !keys && keys.code() != ErrorCode::Damaged)
            st = keys;
    }
    if (st) {
        if (auto hold = h.db.holdReads())
            h.reads = std::move(hold.value());
        else
            st = hold.status();
    }
    if (!st) {
        h.close();
        return cannotOpen(path, st);
    }
    if (shut)
        shut->keep();
    return h;
}

Status DatabaseSwitch::switchTo(const QString& path, bool readOnly, Database::ReadHold* reads,
                                const QString& way) {
    Velmora& s = vm();
    if (entryOpen() && way.isEmpty())
        return fail(ErrorCode::Refused,
                    QStringLiteral("Bitte zuerst den geöffneten Eintrag speichern oder abbrechen."));
    const auto goOn = [&way] {
        Hauptmaske* hm = mainWindow();
        return !hm || MainWindowExit::leaveOpenEntry(*hm, way);
    };
    auto h = openHandles(path, s.AddressTableName, readOnly, way.isEmpty() ? std::function<bool()>() : goOn);
    if (!h)
        return h.status();
    // The same file opened again (after a compaction or a backup) keeps its lists.
    const bool otherFile = !sameFile(openPath(), path);
    leaveOpenFile();
    if (otherFile)
        closeListsOfFile();
    s.AddressFileDamage.clear();
    s.AddressDb = h->db;
    s.AddressRs = h->rs;
    s.AddressDb2 = h->db2;
    s.AddressRs2 = h->rs2;
    s.WorkDir = FolderOfPath(path);
    s.DbFileName = FileNameOfPath(path);
    s.ReadOnlyFlag = readOnly ? QStringLiteral("1") : QStringLiteral("0");
    if (!h->wholeFileRead)
        CheckWholeAddressFileLater();
    s.AddressFileCheck.fileChanged();
    if (reads)
        *reads = std::move(h->reads);
    else
        h->reads.release();
    showTitle();
    // The position line counts the file now open, whatever the mask still shows.
    ShowRecordPosition();
    return Status::ok();
}

void DatabaseSwitch::leaveOpenFile() {
    closeTableView();
    vm().leaveAddressFile();
    showTitle();
}

void DatabaseSwitch::showTitle() {
    if (Hauptmaske* hm = mainWindow())
        hm->setCaption(MainWindowTitle());
}

Status DatabaseSwitch::ReopenSecondDatabase() {
    Velmora& s = vm();
    const OpenMode mode = s.isReadOnly() ? OpenMode::ExclusiveReadOnly : OpenMode::Shared;
    s.AddressRs2.close();
    s.AddressDb2.close();
    auto db = Database::open(openPath(), mode);
    if (!db)
        return db.status();
    auto rs = db->openRecordset(s.AddressTableName);
    if (!rs) {
        db->close();
        return rs.status();
    }
    s.AddressDb2 = *db;
    s.AddressRs2 = *rs;
    return Status::ok();
}

bool DatabaseSwitch::writeIniKeys(bool withTelephone) {
    const Velmora& s = vm();
    const QString file = s.IniFileName.isEmpty() ? QStringLiteral("VELMORA.INI") : s.IniFileName;
    const QString section = s.IniSection.isEmpty() ? QStringLiteral("Databases") : s.IniSection;
    const std::pair<const char*, QString> keys[] = {{"Dbvelmora", s.AddressTableName},
                                                    {"Workdir", s.WorkDir},
                                                    {"Filename", s.DbFileName},
                                                    {"ReadOnly", s.ReadOnlyFlag},
                                                    {"DbTelephone", QStringLiteral("0")}};
    bool ok = true;
    for (const auto& [key, value] : keys) {
        if (!withTelephone && qstrcmp(key, "DbTelephone") == 0)
            continue;
        ok = plat::sys::ProfileFile::writeString(file, section, QString::fromLatin1(key), value) && ok;
    }
    return ok;
}

QString DatabaseSwitch::openPath() {
    const Velmora& s = vm();
    return plat::sys::Folders::join(s.WorkDir.isEmpty() ? QStringLiteral("/") : s.WorkDir, s.DbFileName);
}

bool DatabaseSwitch::sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

QString DatabaseSwitch::MainWindowTitle() {
    const Velmora& s = vm();
    // No file open: the window's own name, as before any file was opened.
    if (!s.AddressDb.isOpen())
        return QString::fromUtf8(HauptmaskeLayout::form().caption);
    return MainWindowLoad::windowTitle(s.WorkDir, s.DbFileName, s.AddressTableName);
}

} // namespace velmora
