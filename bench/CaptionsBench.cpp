// Captions drawn in a font their control cannot hold. The planner's clock (a label of 80 x 19
// pixels) with the font size its settings file gives the date and the clock (item 35): 2048
// points, the largest the file may give, and 10; each second a new caption, painted as the
// window paints it. And a new caption of another length in a panel of the clock's size,
// fitted afresh each time. Run on an idle machine: bench_captions [--benchmark_filter=...]
#include "DayTableGenerator.h"
#include "TargetReporter.h"

#include "orbendal/app/ProgramRegistry.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Startup.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Clock.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

using namespace plat::forms;

const QDateTime kNow(QDate(2026, 3, 14), QTime(10, 0));

// The planner's working folder with a few days and a settings file that gives the date and
// the clock this font size.
void preparePlanner(QTemporaryDir& dir, int points) {
    bench::preparePlannerFolder(dir.path(), 30, kNow);
    const QString work = dir.filePath("work");
    QByteArrayList items(106, "\"\"");
    items[34] = QByteArray::number(points);
    QFile settings(QDir(work).filePath("Plenvo.CFG"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write(items.join("\r\n") + "\r\n") < 0) {
        std::fprintf(stderr, "could not write the settings file\n");
        std::exit(1);
    }
}

// The clock's caption each second, as the planner's timer writes it, and the window painted.
void clockTick(benchmark::State& state, int points) {
    QTemporaryDir dir;
    preparePlanner(dir, points);
    Application app(QString(), std::make_unique<ScriptedDialogs>());
    app.setLiveTimers(false);
    orbendal::ProgramRegistry::install(app);
    orbendal::Main();
    auto* w = app.peek<orbendal::Hauptmaske>();
    if (!w) {
        state.SkipWithError("the planner did not start");
        return;
    }
    QApplication::processEvents();
    QDateTime now = kNow;
    for (auto _ : state) {
        now = now.addSecs(1);
        plat::sys::Clock::setFixed(now);
        app.tickTimers();
        w->repaint();
    }
    if (w->label1.caption() != now.toString(QStringLiteral("hh:mm:ss")))
        state.SkipWithError("the clock did not follow");
    orbendal::ProgramRegistry::reset();
}

const FormDesign kPanelForm{.name = "Tafel", .width = 3210, .height = 972};
const ControlDesign kPanelControls[] = {
    {.kind = Kind::Panel3D, .name = "Panel1", .left = 60, .top = 45, .width = 1200, .height = 285},
};

class Tafel : public Form {
public:
    Tafel() : Form(kPanelForm, kPanelControls) {}
    Frame& Panel1 = ctl<Frame>("Panel1");
};

// A caption of a new length each time in a panel of the clock's size: each is fitted afresh.
void newCaption(benchmark::State& state, int points) {
    Application app;
    Tafel& t = app.get<Tafel>();
    t.show();
    QApplication::processEvents();
    t.Panel1.setFontSize(points);
    int n = 0;
    for (auto _ : state) {
        t.Panel1.setCaption(QStringLiteral("Sonntag ") + QString(1 + n++ % 8, QLatin1Char('8')));
        t.Panel1.widget()->repaint();
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication qt(argc, argv);
    for (const int points : {2048, 10}) {
        const std::string size = std::to_string(points);
        benchmark::RegisterBenchmark(("ClockTick/" + size).c_str(), clockTick, points)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("NewCaption/" + size).c_str(), newCaption, points)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    // The clock ticks once a second: a few milliseconds a tick at most, whatever its font.
    bench::TargetReporter reporter(
        {{.work = "ClockTick", .maxSeconds = 0.005}, {.work = "NewCaption", .maxSeconds = 0.005}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
