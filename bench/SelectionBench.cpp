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
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kMillion = 1000000;

struct Shared {
    QTemporaryDir dir;
    std::map<int, plat::db::Database> files; // by entries
};

Shared& shared() {
    static Shared* s = [] {
        auto* s = new Shared;
        velmora::Velmora& v = velmora::vm();
        v.AddressTableName = QStringLiteral("Adressenstamm");
        v.SortField = QStringLiteral("Nachname");
        return s;
    }();
    return *s;
}

// The program's address file of so many entries from now on, generated at its first use.
void useFile(int rows) {
    Shared& s = shared();
    auto& db = s.files[rows];
    if (!db.isOpen()) {
        const QString path = s.dir.filePath(QStringLiteral("velmora%1.mdb").arg(rows));
        if (!bench::generateAddressTable(path, rows)) {
            std::fprintf(stderr, "could not generate the address table\n");
            std::exit(1);
        }
        db = plat::db::Database::open(path).value();
        // As the program's start leaves a file sorted by the name: with the sort column's index.
        if (!db.ensureOrderIndex(QStringLiteral("Adressenstamm"), velmora::vm().SortField)) {
            std::fprintf(stderr, "could not index the sort column\n");
            std::exit(1);
        }
    }
    velmora::vm().AddressDb = db;
}

// The process's peak memory so far, beside the work at a million entries.
void notePeak(const benchmark::State& state, const char* work, int rows) {
    if (rows == kMillion && state.thread_index() == 0)
        bench::TargetReporter::noteMegabytes(work, bench::statusMegabytes("VmHWM:"));
}

// The selection switch and a change of the sort order: a new main list built aside.
void SelectionRebuild(benchmark::State& state, int rows) {
    useFile(rows);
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
    notePeak(state, "SelectionRebuild", rows);
}

void SortChange(benchmark::State& state) {
    useFile(kRows);
    for (auto _ : state) {
        const bench::Click click;
        auto rs = velmora::SelectionCommon::buildAddressRs({}, QStringLiteral("Vorname"), true);
        if (!rs)
            state.SkipWithError("rebuild failed");
        rs->moveFirst();
        benchmark::DoNotOptimize(rs->recordCount());
    }
}

// The picker's counts of a whole list of values, in one pass.
void PickerCounts(benchmark::State& state, int rows) {
    useFile(rows);
    auto rs = velmora::SelectionCommon::buildAddressRs({}, QStringLiteral("Nachname"), false).value();
    QStringList values;
    for (int i = 0; i < 1000; ++i)
        values << QStringLiteral("Wert %1").arg(i);
    values << QStringLiteral("Köln") << QStringLiteral("Berlin");
    for (auto _ : state) {
        const bench::Click click;
        benchmark::DoNotOptimize(velmora::PickListFile::count(rs, QStringLiteral("Stadt"), values));
    }
    notePeak(state, "PickerCounts", rows);
}

// All rows with ten fields, streamed to the file.
void ExportAllRows(benchmark::State& state) {
    Shared& s = shared();
    useFile(kRows);
    auto rs = velmora::SelectionCommon::buildAddressRs({}, QStringLiteral("Nachname"), false).value();
    const QStringList fields = {"Laufendenummer", "Vorname", "Nachname",   "Firma", "Strasse", "PLZ",
                                "Stadt",          "Telefon", "Geburtstag", "Typ"};
    for (auto _ : state) {
        const bench::Click click;
        if (!velmora::ExportTextFile::write(s.dir.filePath("export.txt"), rs, fields, state.range(0) != 0))
            state.SkipWithError("export failed");
    }
}

// One key typed into the navigator's search box: a first match by the beginning of the field.
void NavigatorSearchKey(benchmark::State& state, int rows) {
    useFile(rows);
    auto rs = velmora::SelectionCommon::buildAddressRs({}, QStringLiteral("Nachname"), false).value();
    const QStringList typed = {"S", "Sc", "Sch", "Schm", "Schmi", "Z", "Zi", "Zim", "Ö", "Üb"};
    int k = 0;
    for (auto _ : state) {
        const bench::Click key;
        rs.findFirst(
            velmora::Aform::prefixCriterion(QStringLiteral("[Nachname]"), typed[k++ % typed.size()]));
        benchmark::DoNotOptimize(rs.noMatch());
    }
    notePeak(state, "NavigatorSearchKey", rows);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The million entries take long to generate: only when asked for.
    std::vector<char*> args(argv, argv + argc);
    const bool million = bench::takeFlag(args, "--million");
    int n = int(args.size());
    useFile(kRows);
    // The works of a named size run at 100,000 entries under their own names, and at a million
    // as "Work/1000000".
    std::vector<int> sizes = {kRows};
    if (million)
        sizes.push_back(kMillion);
    for (const int rows : sizes)
        benchmark::RegisterBenchmark(bench::sizedName("SelectionRebuild", rows, kRows).c_str(),
                                     SelectionRebuild, rows)
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SortChange", SortChange)->Unit(benchmark::kMillisecond);
    for (const int rows : sizes)
        benchmark::RegisterBenchmark(bench::sizedName("PickerCounts", rows, kRows).c_str(), PickerCounts,
                                     rows)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ExportAllRows", ExportAllRows)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    for (const int rows : sizes)
        benchmark::RegisterBenchmark(bench::sizedName("NavigatorSearchKey", rows, kRows).c_str(),
                                     NavigatorSearchKey, rows)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&n, args.data());
    // The targets hold at 100,000 entries; a million's times and peak memory are shown beside.
    std::vector<bench::Target> targets = {{.work = "SelectionRebuild", .maxSeconds = 0.3, .side = "0"},
                                          {.work = "SelectionRebuild", .maxSeconds = 0.3, .side = "1"},
                                          {.work = "SortChange", .maxSeconds = 0.3},
                                          {.work = "PickerCounts", .maxSeconds = 0.5, .side = ""},
                                          {.work = "ExportAllRows", .maxSeconds = 5},
                                          {.work = "NavigatorSearchKey", .maxSeconds = 0.05, .side = ""}};
    if (million)
        for (const char* work : {"SelectionRebuild", "PickerCounts", "NavigatorSearchKey"})
            targets.push_back({.work = work, .side = "1000000"});
    bench::TargetReporter reporter(targets);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (auto& [rows, db] : shared().files)
        db.close();
    velmora::vm().AddressDb.close();
    shared().dir.remove(); // the generated files go with the run
    return 0;
}
