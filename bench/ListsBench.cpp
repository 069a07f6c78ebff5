// Filling list boxes and grids with 100,000 lines, as the result lists, the serial-letter
// lists and the table view do. Prints each fill's median time and the memory it kept,
// against its target. Run on an idle machine: bench_lists [--benchmark_filter=...]
#include "TargetReporter.h"

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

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

// One fill per run, from an empty list, with the memory it kept (noted under name).
template <class Fill>
void timeFill(benchmark::State& state, ListBox& list, const std::string& name, Fill fill) {
    for (auto _ : state) {
        state.PauseTiming();
        list.clear();
        QApplication::processEvents();
        const double before = bench::residentMegabytes();
        state.ResumeTiming();
        fill();
        QApplication::processEvents(); // the view lays out and paints what it shows
        state.PauseTiming();
        if (!name.empty())
            bench::TargetReporter::noteMegabytes(name, bench::residentMegabytes() - before);
        state.ResumeTiming();
    }
}

void fillList(benchmark::State& state, ListBox& list, const char* name) {
    timeFill(state, list, name, [&list] {
        for (int i = 0; i < kLines; ++i) {
            list.addItem(line(i));
            list.setItemData(list.newIndex(), i);
        }
    });
}

void listFill(benchmark::State& state) {
    fillList(state, window().List1, "ListBoxFill");
}

void sortedListFill(benchmark::State& state) {
    fillList(state, window().List2, "SortedListBoxFill");
}

// The lines handed to the sorted list in one go, as the result lists fill it: one sort.
// Run at 10,000, 100,000 and 200,000 lines, so the growth shows beside the time.
void sortedListFillAtOnce(benchmark::State& state, int lines) {
    ListBox& list = window().List2;
    timeFill(state, list, lines == kLines ? "SortedListBoxFillAtOnce" : "", [&list, lines] {
        QStringList items;
        std::vector<qint64> data;
        items.reserve(lines);
        data.reserve(size_t(lines));
        for (int i = 0; i < lines; ++i) {
            items.push_back(line(i));
            data.push_back(i);
        }
        list.addItems(items, data);
    });
}

void gridFill(benchmark::State& state) {
    Grid& g = window().Grid1;
    for (auto _ : state) {
        state.PauseTiming();
        g.clearRows();
        QApplication::processEvents();
        const double before = bench::residentMegabytes();
        state.ResumeTiming();
        for (int i = 0; i < kLines; ++i)
            g.addItem(QString("%1\tMüller\tHans\tHauptstraße %2\t10115\tBerlin\t030 %3\t01.02.1970")
                          .arg(i)
                          .arg(i % 180)
                          .arg(100000 + i));
        QApplication::processEvents();
        state.PauseTiming();
        bench::TargetReporter::noteMegabytes("GridFill", bench::residentMegabytes() - before);
        state.ResumeTiming();
    }
}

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
    for (const int lines : {10000, kLines, 200000})
        benchmark::RegisterBenchmark(("SortedListBoxFillAtOnce/" + std::to_string(lines)).c_str(),
                                     sortedListFillAtOnce, lines)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    bench::TargetReporter reporter({{.work = "ListBoxFill", .maxSeconds = 0.5},
                                    {.work = "SortedListBoxFillAtOnce", .maxSeconds = 0.5, .side = "100000"},
                                    {.work = "GridFill", .maxSeconds = 0.5},
                                    {.work = "SortedListBoxFill"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
