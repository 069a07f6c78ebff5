// The planner on a generated day table of 100,000 days ending today: the start-up to today's
// entry as main() runs it, a step to the next day with its position line, one month's list,
// the overall list of all days and a rebuild of the month overview; on 1,000,000 days with
// --million, the walks with the peak memory.
#include "Click.h"
#include "DayTableGenerator.h"
#include "TargetReporter.h"

#include "orbendal/app/ProgramRegistry.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Startup.h"
#include "orbendal/search/Form2.h"
#include "orbendal/search/search.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/malasp.h"
#include "orbendal/views/mesviewer.h"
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
#include <vector>

namespace {

// 1,000,000 with --million.
int days = 100000;
// The fixed "now" of the run. The generated days end on this date, and the texts "14.03.2026" in
// startupToToday and the end date in dateRangeAll repeat it, so all of them must change together.
const QDateTime kNow(QDate(2026, 3, 14), QTime(10, 30));

struct Shared {
    QTemporaryDir dir;
};

// Prepares folders, clock, settings and day table on the first call and returns the same object
// afterwards. The table's size is taken from days at that moment, so a later change of days has no
// effect.
Shared& shared() {
    static Shared* s = [] {
        auto* s = new Shared;
        const QString work = s->dir.filePath("work");
        QDir().mkpath(work);
        QDir().mkpath(s->dir.filePath("windows"));
        // The folders are redirected before the settings entry is written, so that Plenvo.INI
        // lands in the temporary directory and not among a user's settings.
        plat::sys::Folders::setWindowsDir(s->dir.filePath("windows"));
        plat::sys::Folders::setProgramDir(work);
        plat::sys::Clock::setFixed(kNow);
        plat::sys::ProfileFile::writeString("Plenvo.INI", "Databases", "Workdir", work);
        if (!bench::generateDayTable(QDir(work).filePath("Plenvo.mdb"), days, kNow.date())) {
            std::fprintf(stderr, "could not generate the day table\n");
            std::exit(1);
        }
        return s;
    }();
    return *s;
}

// Builds a fresh application, installs the planner's windows in it and runs its start-up. It
// relies on shared() having set folders, clock and database. The caller owns the result and calls
// ProgramRegistry::reset() while the application still exists.
std::unique_ptr<plat::forms::Application> startPlanner() {
    auto app = std::make_unique<plat::forms::Application>(QString(),
                                                          std::make_unique<plat::forms::ScriptedDialogs>());
    app->setLiveTimers(false);
    orbendal::ProgramRegistry::install(*app);
    orbendal::Main();
    return app;
}

void startupToToday(benchmark::State& state) {
    shared();
    for (auto _ : state) {
        auto app = startPlanner();
        // The window is only looked up here, hence the null test. Both a missing window and a
        // wrong date count as a failed start.
        auto* w = app->peek<orbendal::Hauptmaske>();
        if (!w || w->Feld(13).text() != "14.03.2026")
            state.SkipWithError("today's entry is not shown");
        // Taking the planner down is kept off the clock; the next pass then starts it from
        // nothing.
        state.PauseTiming();
        orbendal::ProgramRegistry::reset();
        app.reset();
        state.ResumeTiming();
    }
}

void nextDay(benchmark::State& state) {
    shared();
    auto app = startPlanner();
    auto& w = *app->peek<orbendal::Hauptmaske>();
    // Clicked once before the loop, so its cost is not part of the step that is measured.
    w.Command3D16.click();
    for (auto _ : state)
        w.EinznachHinten.click();
    // Takes the caption's second word, counted from 0 between blanks: "a 17 b" would give 17. A
    // word that is no number gives 0.
    state.counters["position"] = w.Label5.caption().section(' ', 1, 1).toDouble();
    orbendal::ProgramRegistry::reset();
}

// The month list of the current month (about 30 of the 100,000 days).
void monthList(benchmark::State& state) {
    shared();
    auto app = startPlanner();
    auto& list = app->get<orbendal::malasp>();
    for (auto _ : state) {
        // Lives for one pass, so its construction and destruction fall inside the measured time
        // along with the list.
        const bench::Click click;
        list.LoadMonthList();
    }
    state.counters["lines"] = list.Schnelleauswahlliste.listCount();
    orbendal::ProgramRegistry::reset();
}

// "Alle daten": every day in the overall list.
void overallListAll(benchmark::State& state) {
    shared();
    auto app = startPlanner();
    app->peek<orbendal::Hauptmaske>()->show();
    auto& list = app->get<orbendal::mala>();
    // Chosen before the loop, so whatever the selection itself sets off is not timed.
    list.ComboTypenliste.setListIndex(7);
    for (auto _ : state) {
        const bench::Click click;
        list.LoadOverallList();
    }
    state.counters["lines"] = list.Schnelleauswahlliste.listCount();
    orbendal::ProgramRegistry::reset();
}

void monthGrid(benchmark::State& state) {
    shared();
    // One planner serves all passes: each rebuilds the grid in the same window, and the start-up
    // stays outside the loop.
    auto app = startPlanner();
    auto& view = app->get<orbendal::mesviewer>();
    for (auto _ : state) {
        const bench::Click click;
        view.BuildMonthGrid();
    }
    orbendal::ProgramRegistry::reset();
}

// The syllable search over all days: in free field 1 (numbers 0..99) and in the note.
void syllableSearch(benchmark::State& state, int option, const char* text) {
    shared();
    auto app = startPlanner();
    auto& w = app->get<orbendal::search>();
    // The option decides where the text is looked for: main() registers option 1 with "42" for the
    // free field and option 0 with "Mittag" for the note.
    w.Option3D1(option).setValue(true);
    w.Text2.setText(QString::fromLatin1(text));
    for (auto _ : state)
        w.Command6.click();
    state.counters["hits"] = w.Label2.caption().toDouble();
    // VmHWM is the peak resident memory of the whole process since it began, so it also includes
    // the benchmarks that ran earlier. Run one benchmark alone to see its own peak.
    state.counters["peak_MB"] = bench::statusMegabytes("VmHWM:");
    orbendal::ProgramRegistry::reset();
}

// The value list from the first to the last day.
void dateRangeAll(benchmark::State& state) {
    shared();
    auto app = startPlanner();
    auto& f = app->get<orbendal::Form2>();
    // First date in boxes 0 to 2, last date in boxes 3 to 5. 30.05.1752 lies 99,999 days before
    // 14.03.2026, which makes 100,000 days with both ends counted. The dates are fixed and do not
    // follow days.
    const QStringList boxes = {"30", "05", "1752", "14", "03", "2026", "01"};
    for (int i = 0; i < boxes.size(); ++i)
        f.Text1(i).setText(boxes[i]);
    for (auto _ : state)
        f.Command2.click();
    state.counters["lines"] = f.List1.listCount();
    state.counters["peak_MB"] = bench::statusMegabytes("VmHWM:");
    orbendal::ProgramRegistry::reset();
}

} // namespace

int main(int argc, char** argv) {
    // Only a default: a platform set by the caller is kept. It must be in place before
    // QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The whole run on a million days instead: they take long to generate.
    std::vector<char*> args(argv, argv + argc);
    // Handled before shared(), which generates the table with the value days has then, and before
    // benchmark::Initialize, which gets the shortened argument list.
    if (bench::takeFlag(args, "--million"))
        days = 1000000;
    argc = int(args.size());
    shared();
    benchmark::RegisterBenchmark("PlannerStartupToToday", startupToToday)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlannerNextDay", nextDay)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlannerMonthList", monthList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlannerOverallListAll", overallListAll)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlannerMonthGrid", monthGrid)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PlannerSyllableSearchField", syllableSearch, 1, "42")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlannerSyllableSearchNote", syllableSearch, 0, "Mittag")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlannerDateRangeAll", dateRangeAll)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, args.data());
    // Each entry repeats a name registered above, so rename both together. The limits are in
    // seconds and stay the same with --million; 0.005 for the month grid is 5 ms.
    bench::TargetReporter reporter({{.work = "PlannerStartupToToday", .maxSeconds = 1},
                                    {.work = "PlannerNextDay", .maxSeconds = 0.05},
                                    {.work = "PlannerMonthList", .maxSeconds = 0.05},
                                    {.work = "PlannerOverallListAll", .maxSeconds = 1},
                                    {.work = "PlannerMonthGrid", .maxSeconds = 0.005},
                                    {.work = "PlannerSyllableSearchField", .maxSeconds = 0.3},
                                    {.work = "PlannerSyllableSearchNote", .maxSeconds = 1},
                                    {.work = "PlannerDateRangeAll", .maxSeconds = 0.3}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Removed by hand because the Shared object is never deleted, so the temporary directory's own
    // destructor does not run.
    shared().dir.remove(); // the generated files go with the run
    return 0;
}
