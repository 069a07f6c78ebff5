#include "orbendal/styles/DatabaseChoice.h"

#include "orbendal/core/DayEntryTransfer.h"
#include "orbendal/core/DayFile.h"
#include "orbendal/core/DayNavigation.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerExit.h"
#include "orbendal/settings/Styles.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/ProfileFile.h"

#include <QDir>
#include <QFileInfo>

namespace orbendal {

using namespace plat::forms;
using plat::db::ErrorCode;
using plat::db::Status;

namespace {

constexpr const char* IniFile = "PLENVO.INI";
constexpr const char* DayTable = "Plenvo";

// The day table of a database: its first table when that is "Plenvo" in any case,
// else "Plenvo".
QString dayTableOf(const plat::db::Database& db) {
    const QStringList tables = db.tableNames();
    if (!tables.isEmpty() && tables.first().compare(QLatin1String(DayTable), Qt::CaseInsensitive) == 0)
        return tables.first();
    return QString::fromLatin1(DayTable);
}

// A file is a planner database when its day table has every column of a day.
Status checkDayTable(const plat::db::Database& db, const QString& table) {
    auto wanted = plat::db::schemas::byName(QStringLiteral("DayEntryRecord"));
    auto def = db.tableDef(table);
    // A table list that met another program's write says the file is in use.
    if (wanted && !def && def.code() != ErrorCode::TableNotFound)
        return def.status();
    if (!wanted || !def)
        return Status(ErrorCode::TableNotFound,
                      QStringLiteral("Die Datei enthält keine Tabelle %1.").arg(table));
    for (const auto& field : wanted->fields)
        if (def->indexOf(field.name) < 0)
            return Status(ErrorCode::FieldNotFound,
                          QStringLiteral("Der Tabelle %1 fehlt die Spalte %2.").arg(table, field.name));
    return {};
}

// Why the chosen file was not taken up. A file another program holds is no fault of the file:
// the user may choose it again once it is free.
QString notTaken(const QString& path, const Status& why) {
    if (why.code() == ErrorCode::InUse)
        return QStringLiteral(
                   "Die Datenbank %1 wird gerade von einem anderen Programm benutzt. Die bisherige "
                   "Datenbank bleibt geöffnet; wählen Sie die Datei noch einmal, sobald das andere "
                   "Programm sie freigibt.")
            .arg(path);
    return QStringLiteral("Die Datenbank%1 kann nicht geöffnet werden.\r%2")
        .arg(plat::db::fileUnlessNamed(path, why), why.message());
}

void backToWorkDir() {
    const QString dir = om().PlannerWorkDir;
    if (QFileInfo(dir).isDir())
        QDir::setCurrent(dir);
}

} // namespace

QString DatabaseChoice::withExtension(const QString& chosen) {
    return chosen.right(4).compare(QLatin1String(".mdb"), Qt::CaseInsensitive) == 0
               ? chosen
               : chosen + QStringLiteral(".mdb");
}

Status DatabaseChoice::switchTo(const QString& path, const QString& way) {
    auto& s = om();
    const QFileInfo file(path);
    if (!file.isFile())
        return Status(ErrorCode::FileNotFound,
                      QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(path));
    QString table;
    plat::db::Recordset sorted;
    const Status opened = DayFile::open(
        path, plat::db::OpenMode::Shared,
        [&](plat::db::Database& db) -> Status {
            table = dayTableOf(db);
            if (auto fits = checkDayTable(db, table); !fits)
                return fits;
            // The days in calendar order, as at start-up.
            auto days = DayNavigation::daysByDate(db, table);
            if (!days)
                return days.status();
            sorted = *days;
            // The first day is read before the file is taken up: an open that cannot show
            // it leaves the file open before as it was.
            if (auto st = sorted.recordCount() > 0 ? sorted.moveFirst() : Status(); !st)
                return st;
            return {};
        },
        PlannerExit::leaveQuestion(way));
    if (!opened)
        return opened;
    s.DayRs = sorted;
    s.PlannerWorkDir = file.absolutePath();
    s.PlannerDbFileName = file.fileName();
    s.DayTableName = table;
    s.ReadOnly = s.PlannerDb.isReadOnly();
    using plat::sys::ProfileFile;
    const QString ini = QString::fromLatin1(IniFile), section = QStringLiteral("Databases");
    const bool written =
        ProfileFile::writeString(ini, section, QStringLiteral("DbPlenvo"), table) &&
        ProfileFile::writeString(ini, section, QStringLiteral("Workdir"), s.PlannerWorkDir) &&
        ProfileFile::writeString(ini, section, QStringLiteral("Filename"), s.PlannerDbFileName);
    if (auto* hm = Application::current().peek<Hauptmaske>()) {
        DayEntryTransfer::ShowCurrentEntry(*hm);
        hm->SortiertNach.setCaption(QStringLiteral("Datanascimento"));
    }
    if (!written)
        return Status(
            ErrorCode::ReadOnly,
            QStringLiteral("Die Datenbank ist geöffnet, aber %1 konnte nicht geschrieben werden: beim "
                           "nächsten Start öffnet Orbendal wieder die bisherige Datenbank.")
                .arg(ini));
    return {};
}

void DatabaseChoice::choose(Styles& w) {
    auto& s = om();
    auto& state = w.CMDialog1.state();
    state.initDir = s.PlannerWorkDir;
    state.fileName = s.PlannerDbFileName;
    state.filter = QStringLiteral("Banco de dados (*.mdb)|*.mdb|");
    state.filterIndex = 1;
    state.flags = 4;
    state.dialogTitle =
        s.PlannerWorkDir + QStringLiteral(" - Escolha um banco de dados  .mdb  para abrir...");
    const bool chosen = w.CMDialog1.showOpen() && !state.fileName.isEmpty();
    if (chosen) {
        const QString path = withExtension(state.fileName);
        if (auto done = switchTo(path, QStringLiteral("Datenbank öffnen"));
            !done && done.code() != ErrorCode::Cancelled)
            MsgBox(notTaken(path, done), vbOKOnly + vbExclamation);
    }
    backToWorkDir();
}

} // namespace orbendal
