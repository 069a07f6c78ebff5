#include "orbendal/core/Startup.h"

#include "orbendal/core/DayEditing.h"
#include "orbendal/core/DayEntryTransfer.h"
#include "orbendal/core/DayFile.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerSettingsFile.h"
#include "orbendal/settings/AboutBox.h"
#include "orbendal/settings/senha.h"
#include "platform/db/Database.h"
#include "platform/db/FileCheck.h"
#include "platform/db/ProgramFolderSeed.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/TemporaryNames.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace orbendal {

using plat::sys::Folders;

namespace {
constexpr const char* IniFile = "Plenvo.INI";
constexpr const char* DefaultDatabase = "Plenvo.mdb";
constexpr const char* DefaultTable = "Plenvo";

// What loads a file another program held at the start, once it lets go of it.
const QString kLoadWithChoice = QStringLiteral("Einstell. > Datenbanken...");

QString notOpened(const QString& path, const plat::db::Status& why) {
    return plat::db::FileCheck::notOpenedAtStart(path, why, kLoadWithChoice);
}

// An empty window must not pass for a planner without days.
void sayNotLoaded(Orbendal& s) {
    s.PlannerFileCheck.unread(s.PlannerDbFileName, kLoadWithChoice);
}

} // namespace

QString GetINIString(const QString& key, const QString& def) {
    return plat::sys::ProfileFile::getString(QString::fromLatin1(IniFile), QStringLiteral("Databases"), key,
                                             def)
        .left(2047);
}

bool PrepareProgramFolder(QString* error) {
    return plat::db::ProgramFolderSeed::prepare(
        {},
        {{QString::fromLatin1(DefaultDatabase), QStringLiteral("DayEntryRecord"),
          QString::fromLatin1(DefaultTable)}},
        error);
}

StartupResult Main() {
    auto& app = plat::forms::Application::current();
    auto& s = om();
    s.PlannerDbFileName = GetINIString(QStringLiteral("Filename"), QString::fromLatin1(DefaultDatabase));
    s.PlannerWorkDir = Folders::normalize(GetINIString(QStringLiteral("Workdir"), Folders::programDir()));
    s.DayTableName = GetINIString(QStringLiteral("DbPlenvo"), QString::fromLatin1(DefaultTable));
    plat::sys::TemporaryNames::removeLeftovers(
        {s.PlannerWorkDir, Folders::windowsDir(), Folders::programDir()});

    // Whatever stands under the password file's name guards the program: a folder or an
    // unreadable file lets nobody in.
    if (QFileInfo::exists(s.workFile(QStringLiteral("Plenvo.pwd"))) && !senha::AskPassword(s.PlannerWorkDir))
        return StartupResult::Ended;

    if (QFileInfo(s.PlannerWorkDir).isDir())
        QDir::setCurrent(s.PlannerWorkDir);
    PlannerSettingsFile::read(s.workFile(QString::fromLatin1(PlannerSettingsFile::FileName)),
                              s.PlannerSettings);

    auto& about = app.get<AboutBox>();
    if (!s.PlannerSettings[9].isEmpty())
        about.Image3.loadPicture(s.PlannerSettings[9]);
    about.show();
    about.workDir = s.PlannerWorkDir;
    about.fileName = s.PlannerDbFileName;
    about.tableName = s.DayTableName;
    about.Aboutlabel(0).setCaption(about.workDir);
    about.Aboutlabel(1).setCaption(about.fileName);
    about.Aboutlabel(4).setCaption(about.tableName);

    const QString path = Folders::join(s.PlannerWorkDir, s.PlannerDbFileName);
    const QFileInfo file(path);
    // A file without write permission for its owner is taken as read-only even by a user
    // who could write it anyway.
    s.ReadOnly = file.exists() && (!file.isWritable() || !(file.permissions() & QFileDevice::WriteOwner));
    bool wholeFileRead = true;
    bool inUse = false;   // another program held the file
    bool damaged = false; // the start found it damaged
    // Shut until found sound; as before when the start reads no verdict of it.
    std::optional<plat::db::FileCheck::Shut> shut;
    if (file.isFile())
        shut.emplace(path);
    auto db = file.isFile()
                  ? plat::db::Database::open(path, s.ReadOnly ? plat::db::OpenMode::ExclusiveReadOnly
                                                              : plat::db::OpenMode::Shared)
                  : plat::db::Result<plat::db::Database>(plat::db::Status(plat::db::ErrorCode::FileNotFound,
                                                                          QStringLiteral("nicht gefunden")));
    if (!db) {
        // Why it failed matters: a file another program is writing is no damaged file.
        s.OpenFailure = notOpened(path, db.status());
        inUse = db.code() == plat::db::ErrorCode::InUse;
    } else {
        s.PlannerDb = *db;
        // The start reads every day's date once: through a small page cache. Walks
        // afterwards have the usual one again.
        s.PlannerDb.setSmallPageCache(true);
        // A damaged file is named and left alone: its days would show as none at all. A
        // bounded first look now; a large file is read whole once the window shows.
        // A file another program holds while it writes is in use, not damaged.
        const auto damage = plat::db::FileCheck::firstLook(s.PlannerDb, &wholeFileRead);
        damaged = damage.code() == plat::db::ErrorCode::Damaged;
        if (damaged)
            s.OpenFailure = plat::db::Database::damageNotice(path);
        else if (!damage)
            s.OpenFailure = notOpened(path, damage);
        inUse = damage.code() == plat::db::ErrorCode::InUse;
        // Table order is the order of the running numbers; the main window's load sorts
        // the days by date at once, so no sorted set is built here.
        if (s.OpenFailure.isEmpty()) {
            auto rs = s.PlannerDb.openRecordset(s.DayTableName);
            if (rs)
                s.DayRs = *rs;
            damaged = rs.code() == plat::db::ErrorCode::Damaged;
            if (damaged)
                s.OpenFailure = plat::db::Database::damageNotice(path);
            else if (!rs && rs.code() != plat::db::ErrorCode::TableNotFound)
                // The table list met another program's write: in use, its table there.
                s.OpenFailure = notOpened(path, rs.status());
            else if (!rs || !s.DayRs.isOpen())
                s.OpenFailure =
                    QStringLiteral(
                        "Die Tabelle %1 wurde in der Datenbank %2 nicht gefunden oder ist beschädigt.")
                        .arg(s.DayTableName, path);
            inUse = rs.code() == plat::db::ErrorCode::InUse;
        }
    }
    if (!s.OpenFailure.isEmpty()) {
        s.leaveFile();
        // Said in the status line as long as the planner goes without the file.
        if (damaged)
            s.PlannerFileCheck.foundDamaged(path);
    } else if (shut) {
        shut->keep();
    }
    about.Label4.setWidth(500);
    about.show();
    if (!s.OpenFailure.isEmpty())
        plat::forms::MsgBox(s.OpenFailure, plat::forms::vbExclamation);

    DayFile::followCheck();
    if (inUse)
        sayNotLoaded(s);
    // The whole file is read from before the window's load on: the load makes no day of a
    // new day while the check runs; that day is made when the check found the file sound.
    if (!wholeFileRead && s.dayTableOpen())
        DayFile::checkWholeLater(path);
    auto& main = app.get<Hauptmaske>();
    if (app.ended())
        return StartupResult::Ended;
    main.show();
    s.PlannerDb.setSmallPageCache(false);
    // The window's load read the days: a file another program held meanwhile is in use, not
    // a planner without days. A damage they met is the file check's to tell.
    if (const auto read = s.DayRs.readStatus();
        s.dayTableOpen() && !read && read.code() != plat::db::ErrorCode::Damaged) {
        DayFile::leave(notOpened(path, read));
        if (read.code() == plat::db::ErrorCode::InUse)
            sayNotLoaded(s);
    }
    return app.ended() ? StartupResult::Ended : StartupResult::Running;
}

} // namespace orbendal
