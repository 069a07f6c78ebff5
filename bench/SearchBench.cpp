// The address book's searches and result views on a generated address table of 100,000
// rows sorted by surname, as the main record set usually is.
#include "AddressBookRun.h"
#include "AddressTableGenerator.h"
#include "Click.h"
#include "TargetReporter.h"

#include "platform/db/Database.h"
#include "platform/print/PdfSurface.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/search/AddressTableModel.h"
#include "velmora/search/AllFieldSearch.h"
#include "velmora/search/Procurar.h"
#include "velmora/search/ResultListPrinter.h"
#include "velmora/search/SearchCommands.h"
#include "velmora/search/SearchCriterion.h"
#include "velmora/search/SyllableScan.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;

struct Shared {
    QTemporaryDir dir;
    QString path;
    plat::db::Database db;
    plat::db::Recordset sorted;
};

Shared& shared() {
    static Shared* s = [] {
        auto* s = new Shared;
        s->path = s->dir.filePath("velmora.mdb");
        if (!bench::generateAddressTable(s->path, kRows)) {
            std::fprintf(stderr, "could not generate the address table\n");
            std::exit(1);
        }
        s->db = plat::db::Database::open(s->path).value();
        auto table = s->db.openRecordset("Adressenstamm").value();
        table.setSort("[Nachname]");
        s->sorted = table.openRecordset().value();
        s->sorted.moveFirst();
        return s;
    }();
    return *s;
}

// Search in all fields: 29 prefix scans, one line per hit.
void allFieldSearch(benchmark::State& state) {
    size_t hits = 0;
    for (auto _ : state) {
        const bench::Click click;
        auto r =
            velmora::AllFieldSearch::run(shared().sorted, QStringLiteral("Obermei"),
                                         [](const velmora::AllFieldColumn&) { return QStringLiteral("x:"); });
        hits = r ? r->size() : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}

// "Suchen" as the main window runs it: every column searched for a common text, the result
// list filled (sorted) and shown. Three entries in ten live in Berlin (as their city; a few
// more as their state); the main set is in name order. One runtime serves every size: its
// address table is switched to the generated file of the size asked for.
void suchenCommonText(benchmark::State& state, int rows) {
    static bench::AddressBookRun& run = bench::startAddressBook(1, QStringLiteral("[Nachname]"));
    static std::map<int, std::unique_ptr<QTemporaryDir>> files;
    auto& dir = files[rows];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        const QString path = dir->filePath("velmora.mdb");
        if (!bench::generateAddressTable(path, rows)) {
            std::fprintf(stderr, "could not generate the address table\n");
            std::exit(1);
        }
        auto db = plat::db::Database::open(path).value();
        sqlite3_exec(db.rawHandle(),
                     "UPDATE Adressenstamm SET Stadt = 'Berlin' WHERE Laufendenummer % 10 < 3", nullptr,
                     nullptr, nullptr);
        db.close();
    }
    auto& vm = velmora::vm();
    vm.AddressRs.close();
    vm.AddressDb.close();
    vm.AddressDb = plat::db::Database::open(dir->filePath("velmora.mdb")).value();
    auto table = vm.AddressDb.openRecordset(vm.AddressTableName).value();
    table.setSort(QStringLiteral("[Nachname]"));
    vm.AddressRs = table.openRecordset().value();
    vm.AddressRs.moveFirst();

    auto& hm = run.app->get<velmora::Hauptmaske>();
    auto& result = run.app->get<velmora::Procurar>();
    const double before = bench::residentMegabytes();
    for (auto _ : state) {
        hm.Text1.setText(QStringLiteral("Berlin"));
        const bench::Click click;
        velmora::SearchCommands::allFieldSearch();
    }
    state.counters["lines"] = result.Suchergebnisliste.listCount();
    if (rows == kRows)
        bench::TargetReporter::noteMegabytes("SuchenCommonText", bench::residentMegabytes() - before);
}

// Search in one field: the first hit of a prefix.
void oneFieldSearch(benchmark::State& state) {
    auto rs = shared().sorted.clone().value();
    for (auto _ : state) {
        const bench::Click click;
        rs.findFirst(velmora::SearchCriterion::prefix(QStringLiteral("Stadt"), QStringLiteral("Würz")));
        benchmark::DoNotOptimize(rs.noMatch());
    }
}

// Syllable search of one column: every row read, yielding to the event queue per row.
void syllableScan(benchmark::State& state) {
    size_t found = 0;
    for (auto _ : state) {
        const bench::Click click;
        auto rs = shared().sorted.clone().value();
        found = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QCoreApplication::processEvents();
            const QVariant v = rs.value(QStringLiteral("Strasse"));
            found += velmora::SyllableScan::places(v.isNull() ? QStringLiteral("*") : v.toString(),
                                                   QStringLiteral("birken"))
                         .size();
        }
        rs.close();
    }
    state.counters["found"] = double(found);
}

// Table view: open the record source and show the last row.
void tableViewOpen(benchmark::State& state) {
    for (auto _ : state) {
        const bench::Click click;
        velmora::AddressTableModel model;
        model.setRecords(
            shared()
                .db.openRecordset(velmora::AddressTableModel::recordSource(QStringLiteral("Adressenstamm")))
                .value(),
            true);
        const QModelIndex last = model.index(model.rowCount() - 1, 1);
        benchmark::DoNotOptimize(model.data(last));
    }
}

// A result list of 10,000 lines printed to PDF, page by page.
void printResultList(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        plat::print::PdfSurface pdf(dir.filePath("liste.pdf"));
        pdf.setFontName(QStringLiteral("Arial"));
        pdf.setFontSize(8);
        velmora::ResultListPrinter::printLines(pdf, 10000, [](int i) {
            return QStringLiteral("Meier %1\tMüller & Söhne\tAnna Meier\tTel.: 089 %1").arg(i);
        });
    }
    state.counters["pdf_kB"] = double(QFileInfo(dir.filePath("liste.pdf")).size()) / 1024;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The million rows take long to generate: only when asked for.
    std::vector<char*> args(argv, argv + argc);
    const bool million = bench::takeFlag(args, "--million");
    int n = int(args.size());
    shared();
    benchmark::RegisterBenchmark("AllFieldSearch", allFieldSearch)->Unit(benchmark::kMillisecond);
    std::vector<int> sizes = {1000, kRows};
    if (million)
        sizes.push_back(1000000);
    for (const int size : sizes)
        benchmark::RegisterBenchmark(("SuchenCommonText/" + std::to_string(size)).c_str(), suchenCommonText,
                                     size)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OneFieldSearch", oneFieldSearch)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SyllableScanOneColumn", syllableScan)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TableViewOpenAndLastRow", tableViewOpen)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PrintTenThousandLinesToPdf", printResultList)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&n, args.data());
    bench::TargetReporter reporter({{.work = "AllFieldSearch", .maxSeconds = 0.3},
                                    {.work = "SuchenCommonText", .maxSeconds = 0.5, .side = "100000"},
                                    {.work = "OneFieldSearch", .maxSeconds = 0.1},
                                    {.work = "SyllableScanOneColumn", .maxSeconds = 2},
                                    {.work = "TableViewOpenAndLastRow", .maxSeconds = 0.3},
                                    {.work = "PrintTenThousandLinesToPdf"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    shared().sorted.close();
    shared().db.close();
    shared().dir.remove(); // the generated files go with the run
    return 0;
}
