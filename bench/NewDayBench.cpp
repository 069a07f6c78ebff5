// The planner's first start of a day, which makes today's day, on generated files of 1,000
// and 1,000,000 days up to yesterday, dropped from the page cache before each start (as
// after a night). A file over 1 MiB shows yesterday's day at once and makes today's when
// its whole-file check found it sound; the run ends when today's day is shown. Counters:
// "windowMs", the window thread's own CPU time from the start to today's day; "stallMs",
// the longest time the window thread went without handling its events once the main
// window showed (a timer of its own ticking every 5 ms). Target: no stall a user takes
// for a frozen window (1.5 s) at 1,000,000 days.
//
// The same first start of a day on the 1,000,000 days of a file without its date index
// ("WhileTheDateIndexIsBuilt"): the planner's own upkeep builds the index beside the window
// as today's day is made. Target: the same, no stall over 1 s.
//
// The sort of the days by date as the planner builds it (side "layer") against SQLite
// sorting the row ids of the same days by the same date key itself ("direct"), both warm,
// at 1,000,000 days. Target: within 1.5x.
#include "DayTableGenerator.h"
#include "TargetReporter.h"

#include "orbendal/app/ProgramRegistry.h"
#include "orbendal/core/DayNavigation.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "platform/db/Database.h"
#include "platform/db/OrderIndex.h"
#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <map>
#include <sqlite3.h>

namespace {

const QDateTime kNow(QDate(2026, 3, 14), QTime(10, 30));
constexpr int kSmall = 1000, kLarge = 1000000;

// A folder of the run's own; the generated files go with it.
QString folder(const QString& name) {
    static auto* root = new QTemporaryDir;
    QDir(root->path()).mkpath(name);
    return root->filePath(name);
}

// A work folder with the days up to yesterday in Yesterday.mdb, made on first use.
QString dayFolder(int days) {
    static std::map<int, QString> made;
    QString& dir = made[days];
    if (!dir.isEmpty())
        return dir;
    dir = folder(QStringLiteral("orbendal-%1").arg(days));
    if (!bench::generateDayTable(QDir(dir).filePath("Yesterday.mdb"), days, kNow.date().addDays(-1))) {
        std::fprintf(stderr, "could not generate the day table\n");
        std::exit(1);
    }
    return dir;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Drops the date index from the file, as a file from before it has none.
bool dropDateIndex(const QString& file) {
    sqlite3* h = nullptr;
    const QByteArray drop =
        QStringLiteral("DROP INDEX IF EXISTS \"%1\"")
            .arg(plat::db::OrderIndex::nameOf(QStringLiteral("Plenvo"), QStringLiteral("Datanacimento")))
            .toUtf8();
    const bool dropped = sqlite3_open(QFile::encodeName(file).constData(), &h) == SQLITE_OK &&
                         sqlite3_exec(h, drop.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(h);
    return dropped;
}

void firstStartOfDay(benchmark::State& state, int days, bool withoutDateIndex) {
    const QString work = dayFolder(days);
    const QString file = QDir(work).filePath("Plenvo.mdb");
    double windowMs = 0, stallMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file);
        if (!QFile::copy(QDir(work).filePath("Yesterday.mdb"), file) ||
            (withoutDateIndex && !dropDateIndex(file)) ||
            !bench::dropFromCache(QFile::encodeName(file).constData()))
            state.SkipWithError("could not lay out yesterday's file");
        plat::sys::Folders::setWindowsDir(folder("windows"));
        plat::sys::Folders::setProgramDir(folder("Orbendal"));
        auto app = std::make_unique<plat::forms::Application>(
            QStringLiteral("Orbendal"), std::make_unique<plat::forms::ScriptedDialogs>());
        app->setLiveTimers(false);
        orbendal::ProgramRegistry::install(*app);
        plat::sys::ProfileFile::writeString("Plenvo.INI", "Databases", "Workdir", work);
        state.ResumeTiming();

        const double cpuBefore = threadCpuMs();
        orbendal::ProgramRegistry::start(*app);
        auto* w = app->peek<orbendal::Hauptmaske>();
        const auto todayShown = [w] {
            return w && w->Feld(13).text() == QLatin1String("14.03.2026") &&
                   !orbendal::om().PlannerFileCheck.running();
        };
        // The event loop as the user's window runs it, a tick every 5 ms noting the gaps.
        QEventLoop loop;
        QElapsedTimer sinceTick;
        qint64 longest = 0;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTick.restart());
            if (todayShown())
                loop.quit();
        });
        ticks.start(5);
        sinceTick.start();
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        if (!todayShown())
            loop.exec();
        const double cpu = threadCpuMs() - cpuBefore;

        state.PauseTiming();
        if (!todayShown())
            state.SkipWithError("today's day is not shown");
        windowMs = std::max(windowMs, cpu);
        stallMs = std::max(stallMs, double(longest));
        orbendal::ProgramRegistry::reset();
        app.reset();
        QDir::setCurrent(QDir::tempPath());
        state.ResumeTiming();
    }
    state.counters["windowMs"] = windowMs;
    state.counters["stallMs"] = stallMs;
}

// The planner's sort of the days by date.
void daysByDateLayer(benchmark::State& state, int days) {
    const QString path = QDir(dayFolder(days)).filePath("Yesterday.mdb");
    auto db = plat::db::Database::open(path);
    if (!db) {
        state.SkipWithError("could not open the day table");
        return;
    }
    int count = 0;
    for (auto _ : state) {
        auto sorted = orbendal::DayNavigation::daysByDate(*db, QStringLiteral("Plenvo"));
        if (!sorted) {
            state.SkipWithError("the days could not be sorted");
            break;
        }
        count = sorted->recordCount();
    }
    state.counters["days"] = count;
    db->close();
}

// SQLite sorting the row ids by the calendar key of the same date texts (yyyymmdd).
void daysByDateDirect(benchmark::State& state, int days) {
    const QString path = QDir(dayFolder(days)).filePath("Yesterday.mdb");
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        state.SkipWithError("could not open the day table");
        return;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT rowid FROM Plenvo ORDER BY substr(Datanacimento, 7, 4) || "
                       "substr(Datanacimento, 4, 2) || substr(Datanacimento, 1, 2)",
                       -1, &st, nullptr);
    std::vector<qint64> rowids;
    for (auto _ : state) {
        rowids.clear();
        while (sqlite3_step(st) == SQLITE_ROW)
            rowids.push_back(sqlite3_column_int64(st, 0));
        sqlite3_reset(st);
    }
    state.counters["days"] = double(rowids.size());
    sqlite3_finalize(st);
    sqlite3_close(h);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    plat::sys::Clock::setFixed(kNow);
    // The smaller start first: the target reads the counters of the last run of a work.
    for (const int days : {kSmall, kLarge})
        benchmark::RegisterBenchmark(("PlannerFirstStartOfDay/" + std::to_string(days)).c_str(),
                                     firstStartOfDay, days, false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("PlannerFirstStartOfDayWhileTheDateIndexIsBuilt/1000000", firstStartOfDay,
                                 kLarge, true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("DaysByDate/layer/1000000", daysByDateLayer, kLarge)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("DaysByDate/direct/1000000", daysByDateDirect, kLarge)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    bench::TargetReporter reporter(
        {{.work = "PlannerFirstStartOfDay", .counter = "stallMs", .maxCounter = 1500},
         {.work = "PlannerFirstStartOfDayWhileTheDateIndexIsBuilt", .counter = "stallMs", .maxCounter = 1000},
         {.work = "DaysByDate", .maxRatio = 1.5}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    QDir(QFileInfo(folder("windows")).path()).removeRecursively();
    return 0;
}
