// The planner's database files on a generated day table of 100,000 days: compacting the
// open database from the database chooser (closed, compacted, checked, swapped in, opened
// again on the day shown) and the backup copy at exit from the backup window.
#include "DayTableGenerator.h"
#include "TargetReporter.h"

#include "orbendal/app/ProgramRegistry.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Startup.h"
#include "orbendal/styles/Form5.h"
#include "orbendal/styles/dbselect.h"
#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace plat::forms;

constexpr int kDays = 100000;
// The generated days end on this date, and compactOpenDatabase compares the window with
// "14.03.2026", so the two must change together.
const QDateTime kNow(QDate(2026, 3, 14), QTime(10, 30));

// Ends the whole process, unlike SkipWithError, which gives up a single benchmark. It is meant for
// states in which no further measurement makes sense.
[[noreturn]] void fail(const QString& why) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::exit(1);
}

struct Shared {
    QTemporaryDir dir;
    // The planner's database and working folder are in work; the backups are written below place.
    QString work, place;
};

Shared& shared() {
    static Shared* s = [] {
        auto* s = new Shared;
        s->work = s->dir.filePath("work");
        s->place = s->dir.filePath("ablage");
        QDir().mkpath(s->work);
        QDir().mkpath(s->place);
        QDir().mkpath(s->dir.filePath("windows"));
        // Redirected before the settings entry is written, so Plenvo.INI ends up in the temporary
        // directory.
        plat::sys::Folders::setWindowsDir(s->dir.filePath("windows"));
        plat::sys::Folders::setProgramDir(s->work);
        plat::sys::Clock::setFixed(kNow);
        plat::sys::ProfileFile::writeString("Plenvo.INI", "Databases", "Workdir", s->work);
        if (!bench::generateDayTable(QDir(s->work).filePath("Plenvo.mdb"), kDays, kNow.date()))
            fail("could not generate the day table");
        return s;
    }();
    return *s;
}

// The application owns the dialogs; the plain pointer beside it serves to script answers and is
// valid only as long as app lives.
struct Planner {
    std::unique_ptr<Application> app;
    ScriptedDialogs* dialogs = nullptr;
};

Planner startPlanner() {
    Planner p;
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // Taken before the unique_ptr is moved into the application, after which the local one is
    // empty.
    p.dialogs = dialogs.get();
    // A dialog nobody scripted ends the run with its text, since no user is there to answer it.
    p.dialogs->onUnexpected = [](const QString& what) { fail(what); };
    p.app = std::make_unique<Application>(QString(), std::move(dialogs));
    p.app->setLiveTimers(false);
    orbendal::ProgramRegistry::install(*p.app);
    if (orbendal::Main() != orbendal::StartupResult::Running)
        fail("the planner did not start");
    return p;
}

// "Kompaktieren" in the database chooser, answered Yes, on the database the planner has open.
void compactOpenDatabase(benchmark::State& state) {
    shared();
    Planner p = startPlanner();
    auto& chooser = p.app->get<orbendal::dbselect>();
    chooser.show();
    for (auto _ : state) {
        // Both answers are scripted before the click, and anew for each pass: Yes to the question,
        // then OK to the notice that compacting succeeded.
        p.dialogs->answerMsgBox(vbYes, QStringLiteral("Wollen Sie die Datenbank"));
        p.dialogs->answerMsgBox(vbOK, QStringLiteral("wurde erfolgreich kompaktiert !"));
        chooser.Command4.click();
        // Checks that the database was opened again on the day shown before, not merely that the
        // compaction returned.
        if (p.app->peek<orbendal::Hauptmaske>()->Feld(13).text() != QLatin1String("14.03.2026"))
            state.SkipWithError("the day shown before is not shown again");
    }
    orbendal::ProgramRegistry::reset();
}

// The exit button's backup window: the database copied to another folder, the settings
// file written, the notice of its size, the program's end.
void backupAtExit(benchmark::State& state) {
    Shared& s = shared();
    int run = 0;
    for (auto _ : state) {
        // Start, scripting, checking and cleaning up are all off the clock; the time covers the
        // one click on the exit button.
        state.PauseTiming();
        Planner p = startPlanner();
        // Counts from 1 within one call, and each repetition is a new call, so "sicherung1" comes
        // up again. That is why the folder is removed after every pass.
        const QString folder = QStringLiteral("sicherung%1").arg(++run);
        // Runs when the backup window opens during the click below: it fills in the parent folder
        // and the new folder's name and confirms. The folder name is captured by value, so the
        // handler holds its own copy.
        p.dialogs->onModal(QStringLiteral("Form5"), [&s, folder](Form& f) {
            auto& b = static_cast<orbendal::Form5&>(f);
            b.Text3.setText(s.place);
            b.Text2.setText(folder);
            b.Command3D1.click();
        });
        // Hiding the notice stands in for the user closing it, so the exit can go on.
        p.dialogs->onModal(QStringLiteral("Message"), [](Form& f) { f.hide(); });
        auto& main = *p.app->peek<orbendal::Hauptmaske>();
        state.ResumeTiming();
        main.Command3D1.click();
        state.PauseTiming();
        // Both must hold: the program has ended, and the copy exists, for the first pass as
        // sicherung1/Plenvo.mdb below place.
        if (!p.app->ended() || !QFileInfo(QDir(s.place).filePath(folder + "/Plenvo.mdb")).isFile())
            state.SkipWithError("the database was not copied");
        QDir(QDir(s.place).filePath(folder)).removeRecursively();
        // The registry is reset while the application still exists, and only then is the
        // application destroyed.
        orbendal::ProgramRegistry::reset();
        p.app.reset();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    shared();
    // One pass per measurement, repeated three times, with only the aggregates such as mean and
    // median reported.
    benchmark::RegisterBenchmark("PlannerCompactOpenDatabase", compactOpenDatabase)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("PlannerBackupAtExit", backupAtExit)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    bench::TargetReporter reporter({{.work = "PlannerCompactOpenDatabase", .maxSeconds = 2},
                                    {.work = "PlannerBackupAtExit", .maxSeconds = 2}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Needed because the Shared object is never deleted, so its QTemporaryDir would not clean up
    // by itself.
    shared().dir.remove(); // the generated files go with the run
    return 0;
}
