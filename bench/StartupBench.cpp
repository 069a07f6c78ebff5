// Both programs started as main() starts them (registry, start-up routine, the real
// windows on the offscreen platform) until the main window shows, on generated files of
// 1,000, 100,000 and (with --million) 1,000,000 entries or days. The sizes run
// interleaved, so a busy machine slows each alike; the median of the repetitions stands
// for each. Targets: 100,000 within 1.5x of 1,000, and the peak memory of a start (the
// highest resident size above the one before it) not growing with the file.
#include "AddressTableGenerator.h"
#include "DayTableGenerator.h"
#include "TargetReporter.h"

#include "orbendal/app/ProgramRegistry.h"
#include "orbendal/core/Hauptmaske.h"
#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace {

const QDateTime kNow(QDate(2026, 3, 14), QTime(10, 30));

QTemporaryDir& root() {
    static auto* dir = new QTemporaryDir;
    return *dir;
}

QString folder(const QString& name) {
    const QString path = root().filePath(name);
    QDir().mkpath(path);
    return path;
}

// The highest resident size since the last reset, and the reset itself (the kernel sets
// the mark back to the size now). The process's own memory (SQLite's page cache among it)
// is the anonymous part.
double peakMegabytes() {
    return bench::statusMegabytes("VmHWM:");
}
double ownMegabytes() {
    return bench::statusMegabytes("RssAnon:");
}
bool resetPeak() {
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
    return bool(f);
}

// The most a start raised the peak and the own memory above their sizes before it.
struct StartMemory {
    double peak = 0, own = 0;
    bool measured = false;
    double base = 0, ownBase = 0;

    void before() {
        measured = resetPeak();
        base = peakMegabytes(); // the resident size now
        ownBase = ownMegabytes();
    }
    void after() {
        if (measured)
            peak = std::max(peak, peakMegabytes() - base);
        own = std::max(own, ownMegabytes() - ownBase);
    }
    void report(benchmark::State& state) const {
        state.counters["peakMB"] = peak;
        state.counters["ownMB"] = own;
    }
};

// Work folders with their generated file, made on first use: the million rows only when
// they are asked for.
QString addressFolder(int rows, bool sorted) {
    static std::map<std::pair<int, bool>, QString> made;
    auto& dir = made[{rows, sorted}];
    if (!dir.isEmpty())
        return dir;
    dir = folder(QStringLiteral("velmora-%1-%2").arg(rows).arg(sorted ? "sorted" : "plain"));
    if (!bench::generateAddressTable(QDir(dir).filePath("velmora.mdb"), rows)) {
        std::fprintf(stderr, "could not generate the address table\n");
        std::exit(1);
    }
    // The settings file of a start in name order (item 65, position 5); none for the other.
    if (sorted) {
        if (!bench::writeNameOrderSettings(dir))
            std::exit(1);
    }
    return dir;
}

// The days up to today, or (newDay) up to yesterday: the first start of a day, which
// makes today's day.
QString plannerFolder(int days, bool newDay) {
    static std::map<std::pair<int, bool>, QString> made;
    auto& dir = made[{days, newDay}];
    if (!dir.isEmpty())
        return dir;
    dir = folder(QStringLiteral("orbendal-%1%2").arg(days).arg(newDay ? "-newday" : ""));
    if (!bench::generateDayTable(QDir(dir).filePath(newDay ? "Yesterday.mdb" : "Plenvo.mdb"), days,
                                 newDay ? kNow.date().addDays(-1) : kNow.date())) {
        std::fprintf(stderr, "could not generate the day table\n");
        std::exit(1);
    }
    return dir;
}

std::unique_ptr<plat::forms::Application> runtime(const char* title) {
    plat::sys::Folders::setWindowsDir(folder("windows"));
    plat::sys::Folders::setProgramDir(folder(title));
    auto app = std::make_unique<plat::forms::Application>(QString::fromLatin1(title),
                                                          std::make_unique<plat::forms::ScriptedDialogs>());
    app->setLiveTimers(false);
    return app;
}

void addressBookStart(benchmark::State& state, int rows, bool sorted) {
    const QString work = addressFolder(rows, sorted);
    StartMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = runtime("Velmora");
        velmora::ProgramRegistry::install(*app);
        velmora::ProgramFolder::prepare(QString());
        plat::sys::ProfileFile::writeString("VELMORA.INI", "Databases", "Workdir", work);
        plat::sys::ProfileFile::writeString("VELMORA.INI", "Databases", "Filename", "velmora.mdb");
        memory.before();
        state.ResumeTiming();

        velmora::ProgramWindows windows;
        velmora::Main(windows);
        auto* hm = app->peek<velmora::Hauptmaske>();

        state.PauseTiming();
        const bool shown = hm && hm->isShown() && !hm->feld(4).text().isEmpty();
        memory.after();
        velmora::ProgramRegistry::reset();
        app.reset();
        QDir::setCurrent(QDir::tempPath());
        // A failed run ends the benchmark with the timer paused: it may not run on.
        if (!shown) {
            state.SkipWithError("the main window does not show the first entry");
            break;
        }
        state.ResumeTiming();
    }
    memory.report(state);
}

void plannerStart(benchmark::State& state, int days, bool newDay) {
    const QString work = plannerFolder(days, newDay);
    StartMemory memory;
    double todayMs = 0; // the longest wait from a start until today's day shows
    for (auto _ : state) {
        state.PauseTiming();
        // Each first start of the day begins with the file of yesterday.
        if (newDay) {
            const QString file = QDir(work).filePath("Plenvo.mdb");
            QFile::remove(file);
            if (!QFile::copy(QDir(work).filePath("Yesterday.mdb"), file))
                state.SkipWithError("could not copy yesterday's file");
        }
        auto app = runtime("Orbendal");
        orbendal::ProgramRegistry::install(*app);
        plat::sys::ProfileFile::writeString("Plenvo.INI", "Databases", "Workdir", work);
        memory.before();
        QElapsedTimer untilToday;
        untilToday.start();
        state.ResumeTiming();

        orbendal::ProgramRegistry::start(*app);
        auto* w = app->peek<orbendal::Hauptmaske>();

        state.PauseTiming();
        memory.after();
        // A large file shows the last day it holds first and makes today's day once its
        // check, beside the window, found it sound: the start is timed until the window
        // shows, today's day until it shows too.
        const bool shown = w && w->isShown();
        while (shown && w->Feld(13).text() != QLatin1String("14.03.2026") && untilToday.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        const bool today = shown && w->Feld(13).text() == QLatin1String("14.03.2026");
        todayMs = std::max(todayMs, double(untilToday.elapsed()));
        orbendal::ProgramRegistry::reset();
        app.reset();
        QDir::setCurrent(QDir::tempPath());
        // A failed run ends the benchmark with the timer paused: it may not run on.
        if (!today) {
            state.SkipWithError(shown ? "today's entry is not shown" : "the main window does not show");
            break;
        }
        state.ResumeTiming();
    }
    memory.report(state);
    state.counters["todayMs"] = todayMs;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    plat::sys::Clock::setFixed(kNow);
    std::vector<char*> args(argv, argv + argc);
    const std::vector<int> sizes = bench::startSizes(args);
    int n = int(args.size());
    for (const int size : sizes) {
        const std::string s = std::to_string(size);
        for (auto* b :
             {benchmark::RegisterBenchmark(("AddressBookStart/" + s).c_str(), addressBookStart, size, false),
              benchmark::RegisterBenchmark(("AddressBookSortedStart/" + s).c_str(), addressBookStart, size,
                                           true),
              benchmark::RegisterBenchmark(("PlannerStart/" + s).c_str(), plannerStart, size, false),
              benchmark::RegisterBenchmark(("PlannerNewDayStart/" + s).c_str(), plannerStart, size, true)})
            b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&n, args.data());
    bench::TargetReporter reporter(bench::startTargets(
        {"AddressBookStart", "AddressBookSortedStart", "PlannerStart", "PlannerNewDayStart"}, sizes));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    root().remove(); // the generated files go with the run
    return 0;
}
