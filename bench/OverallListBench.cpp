// The planner's overall list ("Alle daten") on generated files of 1,000 and 1,000,000 days
// up to today, once the file's check gave its verdict: the list opened with its button
// ("Open"), and a day made from the month view with the list shown ("NewDay": "Neu" and a
// click on a day without a record, which stores the day, places it among the days and loads
// the list again). Each is timed from the click until the list holds its lines, the window's
// events turning meanwhile; "stallMs" is the longest time the window thread went without
// handling them (a timer of its own every 5 ms, the click included). Target: no stall over
// 1 s at 1,000,000 days.
#include "DayTableGenerator.h"
#include "TargetReporter.h"

#include "orbendal/app/ProgramRegistry.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/mesviewer.h"
#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>

namespace {

const QDateTime kNow(QDate(2026, 3, 14), QTime(10, 30));
constexpr int kSmall = 1000, kLarge = 1000000;

QString folder(const QString& name) {
    static auto* root = new QTemporaryDir;
    QDir(root->path()).mkpath(name);
    return root->filePath(name);
}

// A work folder with the days up to today in Today.mdb, made on first use.
QString dayFolder(int days) {
    static std::map<int, QString> made;
    QString& dir = made[days];
    if (!dir.isEmpty())
        return dir;
    dir = folder(QStringLiteral("orbendal-%1").arg(days));
    if (!bench::generateDayTable(QDir(dir).filePath("Today.mdb"), days, kNow.date())) {
        std::fprintf(stderr, "could not generate the day table\n");
        std::exit(1);
    }
    return dir;
}

// The planner started on a fresh copy of the file, its check through.
std::unique_ptr<plat::forms::Application> startPlanner(int days) {
    const QString work = dayFolder(days);
    const QString file = QDir(work).filePath("Plenvo.mdb");
    QFile::remove(file);
    QFile::copy(QDir(work).filePath("Today.mdb"), file);
    plat::sys::Folders::setWindowsDir(folder("windows"));
    plat::sys::Folders::setProgramDir(folder("Orbendal"));
    auto app = std::make_unique<plat::forms::Application>(QStringLiteral("Orbendal"),
                                                          std::make_unique<plat::forms::ScriptedDialogs>());
    app->setLiveTimers(false);
    orbendal::ProgramRegistry::install(*app);
    plat::sys::ProfileFile::writeString("Plenvo.INI", "Databases", "Workdir", work);
    orbendal::ProgramRegistry::start(*app);
    QElapsedTimer waited;
    waited.start();
    while (orbendal::om().PlannerFileCheck.running() && waited.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return app;
}

void stop(std::unique_ptr<plat::forms::Application>& app) {
    orbendal::ProgramRegistry::reset();
    app.reset();
    QDir::setCurrent(QDir::tempPath());
}

orbendal::mala& allDays(plat::forms::Application& app) {
    auto& list = app.get<orbendal::mala>();
    list.ComboTypenliste.setListIndex(7);
    return list;
}

// Does what a user does, then turns the window's events until the list holds its lines,
// a tick every 5 ms noting the longest time the window thread went without them (the
// action itself included). That stretch in ms.
double actUntilListed(orbendal::mala& list, const std::function<void()>& act) {
    QEventLoop loop;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.restart());
        if (list.lines())
            loop.quit();
    });
    ticks.start(5);
    sinceTick.start();
    act();
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    return double(std::max(longest, sinceTick.elapsed()));
}

void open(benchmark::State& state, int days) {
    auto app = startPlanner(days);
    auto& w = *app->peek<orbendal::Hauptmaske>();
    auto& list = allDays(*app);
    double stallMs = 0;
    for (auto _ : state) {
        stallMs = std::max(stallMs, actUntilListed(list, [&w] { w.Command3D9.click(); }));
        state.PauseTiming();
        if (!list.isShown() || !list.lines())
            state.SkipWithError("the list is not shown");
        w.Command3D9.click();
        state.ResumeTiming();
    }
    state.counters["lines"] = list.Schnelleauswahlliste.listCount();
    state.counters["stallMs"] = stallMs;
    stop(app);
}

void newDay(benchmark::State& state, int days) {
    auto app = startPlanner(days);
    auto& w = *app->peek<orbendal::Hauptmaske>();
    auto& list = allDays(*app);
    w.Command3D9.click();
    auto& v = app->get<orbendal::mesviewer>();
    v.setCreating(true);
    v.show();
    v.BuildMonthGrid(); // as its timer's first tick does
    // The days after today have no record yet.
    int day = kNow.date().day();
    double stallMs = 0;
    actUntilListed(list, [] {});
    for (auto _ : state) {
        state.PauseTiming();
        // The month's cells are days(1) to days(31).
        const int cell = ++day;
        if (cell > kNow.date().daysInMonth()) {
            state.SkipWithError("no day left in the month");
            break;
        }
        const int before = list.Schnelleauswahlliste.listCount();
        state.ResumeTiming();
        stallMs = std::max(stallMs, actUntilListed(list, [&v, cell] { v.days(cell).click(); }));
        state.PauseTiming();
        if (list.Schnelleauswahlliste.listCount() != before + 1) {
            state.SkipWithError("the list did not take the new day");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["lines"] = list.Schnelleauswahlliste.listCount();
    state.counters["stallMs"] = stallMs;
    stop(app);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    plat::sys::Clock::setFixed(kNow);
    for (const int days : {kSmall, kLarge}) {
        benchmark::RegisterBenchmark(("PlannerOverallListOpen/" + std::to_string(days)).c_str(), open, days)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("PlannerOverallListNewDay/" + std::to_string(days)).c_str(), newDay,
                                     days)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    // The counters of the last run of a work answer: the 1,000,000 days.
    bench::TargetReporter reporter(
        {{.work = "PlannerOverallListOpen", .counter = "stallMs", .maxCounter = 1000},
         {.work = "PlannerOverallListNewDay", .counter = "stallMs", .maxCounter = 1000}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    QDir(QFileInfo(folder("windows")).path()).removeRecursively();
    return 0;
}
