// Filling list boxes and grids with 100,000 lines, as the result lists, the serial-letter
// lists and the table view do. Prints each fill's median time and the memory it kept,
// against its target. Run on an idle machine: bench_lists [--benchmark_filter=...]
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListBox.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace {

constexpr int kLines = 100000;

using namespace plat::forms;

const FormDesign kListen{.name = "Listen", .width = 9000, .height = 7000};
const ControlDesign kListenControls[] = {
    {.kind = Kind::ListBox, .name = "List1", .width = 4000, .height = 3000},
    {.kind = Kind::ListBox, .name = "List2", .width = 4000, .height = 3000, .sorted = true},
    {.kind = Kind::Grid,
     .name = "Grid1",
     .top = 3100,
     .width = 8000,
     .height = 3000,
     .extra = "Cols=8;Rows=1"},
};

class Listen : public Form {
public:
    Listen() : Form(kListen, kListenControls) {}
    ListBox& List1 = ctl<ListBox>("List1");
    ListBox& List2 = ctl<ListBox>("List2");
    Grid& Grid1 = ctl<Grid>("Grid1");
};

Listen& window() {
    static Listen* w = [] {
        Listen* l = &Application::current().get<Listen>();
        l->show();
        return l;
    }();
    return *w;
}

QString line(int i) {
    static const char* const names[] = {"Müller", "Schmidt", "Schneider", "Fischer",
                                        "Weber",  "Meyer",   "Ährenfeld"};
    return QString("%1, Hans  -  %2 Berlin  %3").arg(names[i % 7]).arg(10000 + i % 9000).arg(i);
}

double residentMegabytes() {
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

std::map<std::string, double> keptMegabytes;

void fillList(benchmark::State& state, ListBox& list, const char* name) {
    for (auto _ : state) {
        state.PauseTiming();
        list.clear();
        QApplication::processEvents();
        const double before = residentMegabytes();
        state.ResumeTiming();
        for (int i = 0; i < kLines; ++i) {
            list.addItem(line(i));
            list.setItemData(list.newIndex(), i);
        }
        QApplication::processEvents(); // the view lays out and paints what it shows
        state.PauseTiming();
        keptMegabytes[name] = residentMegabytes() - before;
        state.ResumeTiming();
    }
}

void listFill(benchmark::State& state) {
    fillList(state, window().List1, "ListBoxFill");
}

void sortedListFill(benchmark::State& state) {
    fillList(state, window().List2, "SortedListBoxFill");
}

void gridFill(benchmark::State& state) {
    Grid& g = window().Grid1;
    for (auto _ : state) {
        state.PauseTiming();
        g.clearRows();
        QApplication::processEvents();
        const double before = residentMegabytes();
        state.ResumeTiming();
        for (int i = 0; i < kLines; ++i)
            g.addItem(QString("%1\tMüller\tHans\tHauptstraße %2\t10115\tBerlin\t030 %3\t01.02.1970")
                          .arg(i)
                          .arg(i % 180)
                          .arg(100000 + i));
        QApplication::processEvents();
        state.PauseTiming();
        keptMegabytes["GridFill"] = residentMegabytes() - before;
        state.ResumeTiming();
    }
}

class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median")
                continue;
            const std::string name = r.benchmark_name();
            seconds_[name.substr(0, name.find('/'))] =
                r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const struct {
            const char* work;
            double maxSeconds; // 0: none
        } targets[] = {{"ListBoxFill", 0.5}, {"GridFill", 0.5}, {"SortedListBoxFill", 0}};
        std::printf("\n%-20s %10s %12s %14s\n", "fill of 100,000", "time", "target", "memory kept");
        for (const auto& t : targets) {
            if (!seconds_.count(t.work))
                continue;
            const double s = seconds_[t.work];
            std::printf("%-20s %8.3f s %12s %11.1f MB %s\n", t.work, s,
                        t.maxSeconds > 0 ? QString("under %1 s").arg(t.maxSeconds).toLatin1().constData()
                                         : "-",
                        keptMegabytes[t.work], t.maxSeconds <= 0 ? "" : (s < t.maxSeconds ? "yes" : "NO"));
        }
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication qt(argc, argv);
    Application forms;
    const struct {
        const char* name;
        void (*fn)(benchmark::State&);
    } benches[] = {{"ListBoxFill", listFill}, {"GridFill", gridFill}, {"SortedListBoxFill", sortedListFill}};
    // One fill per run, several runs; the median stands for each.
    for (const auto& b : benches)
        benchmark::RegisterBenchmark(b.name, b.fn)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
