// The work behind the selection, sort order, picker, export and navigator search on a
// generated address table of 100,000 rows.
#include "AddressTableGenerator.h"
#include "Click.h"
#include "TargetReporter.h"

#include "platform/db/Database.h"
#include "velmora/core/Velmora.h"
#include "velmora/selection/Aform.h"
#include "velmora/selection/ExportTextFile.h"
#include "velmora/selection/PickListFile.h"
#include "velmora/selection/SelectionCommon.h"
#include "velmora/selection/SelectionConditions.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kRows = 100000;

struct Shared {
    QTemporaryDir dir;
};

Shared& shared() {
    static Shared* s = [] {
        auto* s = new Shared;
        const QString path = s->dir.filePath("velmora.mdb");
        if (!bench::generateAddressTable(path, kRows)) {
            std::fprintf(stderr, "could not generate the address table\n");
            std::exit(1);
        }
        velmora::Velmora& v = velmora::vm();
        v.AddressDb = plat::db::Database::open(path).value();
        v.AddressTableName = QStringLiteral("Adressenstamm");
        v.SortField = QStringLiteral("Nachname");
        return s;
    }();
    return *s;
}

// The selection switch and a change of the sort order: a new main list built aside.
void SelectionRebuild(benchmark::State& state) {
    shared();
    const QString filter =
        velmora::SelectionConditions::criterionFor(QStringLiteral("Stadt"), QStringLiteral("Köln"));
    for (auto _ : state) {
        const bench::Click click;
        auto rs =
            velmora::SelectionCommon::buildAddressRs(filter, QStringLiteral("Nachname"), state.range(0) != 0);
        if (!rs)
            state.SkipWithError("rebuild failed");
        rs->moveFirst();
        benchmark::DoNotOptimize(rs->recordCount());
    }
}
BENCHMARK(SelectionRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SortChange(benchmark::State& state) {
    shared();
    for (auto _ : state) {
        const bench::Click click;
        auto rs = velmora::SelectionCommon::buildAddressRs({}, QStringLiteral("Vorname"), true);
        if (!rs)
            state.SkipWithError("rebuild failed");
        rs->moveFirst();
        benchmark::DoNotOptimize(rs->recordCount());
    }
}
BENCHMARK(SortChange)->Unit(benchmark::kMillisecond);

// The picker's counts of a whole list of values, in one pass.
void PickerCounts(benchmark::State& state) {
    shared();
    auto rs = velmora::SelectionCommon::buildAddressRs({}, QStringLiteral("Nachname"), false).value();
    QStringList values;
    for (int i = 0; i < 1000; ++i)
        values << QStringLiteral("Wert %1").arg(i);
    values << QStringLiteral("Köln") << QStringLiteral("Berlin");
    for (auto _ : state) {
        const bench::Click click;
        benchmark::DoNotOptimize(velmora::PickListFile::count(rs, QStringLiteral("Stadt"), values));
    }
}
BENCHMARK(PickerCounts)->Unit(benchmark::kMillisecond);

// All rows with ten fields, streamed to the file.
void ExportAllRows(benchmark::State& state) {
    Shared& s = shared();
    auto rs = velmora::SelectionCommon::buildAddressRs({}, QStringLiteral("Nachname"), false).value();
    const QStringList fields = {"Laufendenummer", "Vorname", "Nachname",   "Firma", "Strasse", "PLZ",
                                "Stadt",          "Telefon", "Geburtstag", "Typ"};
    for (auto _ : state) {
        const bench::Click click;
        if (!velmora::ExportTextFile::write(s.dir.filePath("export.txt"), rs, fields, state.range(0) != 0))
            state.SkipWithError("export failed");
    }
}
BENCHMARK(ExportAllRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// One key typed into the navigator's search box: a first match by the beginning of the field.
void NavigatorSearchKey(benchmark::State& state) {
    shared();
    auto rs = velmora::SelectionCommon::buildAddressRs({}, QStringLiteral("Nachname"), false).value();
    const QStringList typed = {"S", "Sc", "Sch", "Schm", "Schmi", "Z", "Zi", "Zim", "Ö", "Üb"};
    int k = 0;
    for (auto _ : state) {
        const bench::Click key;
        rs.findFirst(
            velmora::Aform::prefixCriterion(QStringLiteral("[Nachname]"), typed[k++ % typed.size()]));
        benchmark::DoNotOptimize(rs.noMatch());
    }
}
BENCHMARK(NavigatorSearchKey)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    shared();
    benchmark::Initialize(&argc, argv);
    bench::TargetReporter reporter({{.work = "SelectionRebuild", .maxSeconds = 0.3},
                                    {.work = "SortChange", .maxSeconds = 0.3},
                                    {.work = "PickerCounts", .maxSeconds = 0.5},
                                    {.work = "ExportAllRows", .maxSeconds = 5},
                                    {.work = "NavigatorSearchKey", .maxSeconds = 0.05}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    shared().dir.remove(); // the generated files go with the run
    return 0;
}
