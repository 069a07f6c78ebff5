// The address book's database commands on a generated address table of 100,000 rows, given
// from the main window as a user gives them (the file dialogs answered by script): opening
// the file with its session row and first entry, compacting it, and copying every entry of
// the list into another database; and a new address file made as the programs make one (its
// table, text index and order indexes). Prints each median against its target at the end.
// Run on an idle machine: bench_databases [--benchmark_filter=...]
#include "AddressTableGenerator.h"
#include "TargetReporter.h"

#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/forms/Menu.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"
#include "velmora/core/Velmora.h"
#include "velmora/databases/DatabaseFiles.h"
#include "velmora/databases/malaglobalview.h"
#include "velmora/mainwindow/Hauptmaske.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kRows = 100000;

using namespace plat::forms;

struct Shared {
    QTemporaryDir dir;
    QString work, other;
    std::unique_ptr<Application> app;
    ScriptedDialogs* dialogs = nullptr;
};

void fail(const QString& why) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::exit(1);
}

Shared& shared() {
    static Shared* s = [] {
        auto* s = new Shared;
        s->work = s->dir.filePath("work");
        s->other = s->dir.filePath("other");
        for (const char* d : {"work", "other", "windows", "program"})
            QDir().mkpath(s->dir.filePath(d));
        plat::sys::Folders::setWindowsDir(s->dir.filePath("windows"));
        plat::sys::Folders::setProgramDir(s->dir.filePath("program"));
        if (!bench::generateAddressTable(QDir(s->work).filePath("velmora.mdb"), kRows))
            fail("could not generate the address table");
        // The same rows in a second folder: opening alternates between the two files.
        if (!QFile::copy(QDir(s->work).filePath("velmora.mdb"), QDir(s->other).filePath("velmora.mdb")))
            fail("could not copy the address table");
        auto dialogs = std::make_unique<ScriptedDialogs>();
        s->dialogs = dialogs.get();
        s->dialogs->onUnexpected = [](const QString& what) { fail(what); };
        s->app = std::make_unique<Application>(QStringLiteral("Velmora"), std::move(dialogs));
        s->app->setLiveTimers(false);
        velmora::ProgramRegistry::install(*s->app);
        if (!velmora::ProgramFolder::prepare(QString()))
            fail("could not prepare the program folder");
        plat::sys::ProfileFile::writeString("VELMORA.INI", "Databases", "Workdir", s->work);
        plat::sys::ProfileFile::writeString("VELMORA.INI", "Databases", "Filename", "velmora.mdb");
        velmora::ProgramWindows windows;
        if (velmora::Main(windows) != velmora::StartupResult::Running)
            fail("the program did not start");
        s->app->doEvents();
        return s;
    }();
    return *s;
}

velmora::Hauptmaske& mainWindow() {
    return shared().app->get<velmora::Hauptmaske>();
}

void choose(const char* item) {
    auto* m = dynamic_cast<Menu*>(mainWindow().control(QString::fromLatin1(item)));
    if (!m)
        fail(QStringLiteral("no menu item %1").arg(item));
    m->action()->trigger();
}

std::function<bool(CommonDialogState&)> answer(const QString& path) {
    return [path](CommonDialogState& st) {
        st.fileName = path;
        st.flags = 0;
        return true;
    };
}

// "Öffnen": the database list answered with its close button, the file chosen, the main
// window shows the file's first entry and the session row is written.
void openDatabase(benchmark::State& state) {
    Shared& s = shared();
    // The entry a session left off at (the settings keep its number): the open shows it.
    velmora::vm().Settings[29] = QString::number(kRows / 2);
    int turn = 0;
    for (auto _ : state) {
        const QString folder = (turn++ % 2 == 0) ? s.other : s.work;
        // The list of databases comes up once it holds a session.
        auto& sessions = velmora::vm().GlobalViewRs;
        if (sessions.isOpen() && sessions.recordCount() > 0)
            s.dialogs->onModal("malaglobalview",
                               [](Form& f) { static_cast<velmora::malaglobalview&>(f).Command3D1.click(); });
        s.dialogs->answerCommon(CommonDialogKind::Open, answer(QDir(folder).filePath("velmora.mdb")));
        choose("abrirdmb");
        if (velmora::vm().WorkDir != folder || mainWindow().feld(4).text().isEmpty())
            state.SkipWithError("the chosen database is not shown");
    }
}

// "Datenbank Compactieren" of the file that is not open.
void compactDatabase(benchmark::State& state) {
    Shared& s = shared();
    const QString path = QDir(velmora::vm().WorkDir == s.work ? s.other : s.work).filePath("velmora.mdb");
    for (auto _ : state) {
        s.dialogs->answerCommon(CommonDialogKind::Open, answer(path));
        s.dialogs->answerMsgBox(vbOK, QStringLiteral("wurde compaktiert."));
        choose("compactar");
    }
}

// "Alle Einträge auf andere Datenbank kopieren": every entry of the list into a new
// database made from the template.
void copyAllEntries(benchmark::State& state) {
    Shared& s = shared();
    int run = 0;
    qint64 copied = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = QDir(s.dir.path()).filePath(QStringLiteral("ziel%1.mdb").arg(++run));
        if (!velmora::DatabaseFiles::copyTemplate(velmora::DatabaseFiles::templatePath(), target)) {
            state.SkipWithError("no target database");
            return;
        }
        const double before = bench::residentMegabytes();
        state.ResumeTiming();
        s.dialogs->answerCommon(CommonDialogKind::Open, answer(target));
        choose("Multicopy");
        state.PauseTiming();
        bench::TargetReporter::noteMegabytes("CopyAllEntries", bench::residentMegabytes() - before);
        auto db = plat::db::Database::open(target);
        copied = db ? db->openRecordset(velmora::vm().AddressTableName)->recordCount() : 0;
        db->close();
        QFile::remove(target);
        state.ResumeTiming();
    }
    if (copied != kRows)
        state.SkipWithError("not every entry was copied");
}

// A new, empty address file: the table, its text index and its order indexes.
void newAddressFile(benchmark::State& state) {
    const QString path = QDir(shared().other).filePath("neu.mdb");
    for (auto _ : state) {
        auto db = plat::db::Database::createFromSchema(path, QStringLiteral("AddressRecord"));
        if (!db) {
            state.SkipWithError("the file could not be made");
            break;
        }
        db->close();
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    shared();
    benchmark::RegisterBenchmark("OpenDatabase", openDatabase)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(0.3)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("CompactDatabase", compactDatabase)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("CopyAllEntries", copyAllEntries)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("NewAddressFile", newAddressFile)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    bench::TargetReporter reporter({{.work = "OpenDatabase", .maxSeconds = 0.5},
                                    {.work = "NewAddressFile"},
                                    {.work = "CompactDatabase", .maxSeconds = 3},
                                    {.work = "CopyAllEntries", .maxSeconds = 10}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    velmora::ProgramRegistry::reset();
    shared().dir.remove(); // the generated files go with the run
    return 0;
}
