// The address book's searches and result views on a generated address table of 100,000
// rows sorted by surname, as the main record set usually is.
#include "AddressBookRun.h"
#include "AddressTableGenerator.h"
#include "Click.h"
#include "TargetReporter.h"

#include "platform/db/Database.h"
#include "platform/db/TextIndex.h"
#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/PdfSurface.h"
#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"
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
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;
constexpr int kMillion = 1000000;

struct Shared {
    QTemporaryDir dir;
    QString path;
    plat::db::Database db;
    plat::db::Recordset sorted;
};

std::map<int, Shared*>& files() {
    static std::map<int, Shared*> made;
    return made;
}

// The generated address table of so many rows, sorted by surname; made at its first use.
Shared& sharedOf(int rows) {
    Shared*& s = files()[rows];
    if (!s) {
        s = new Shared;
        s->path = s->dir.filePath("velmora.mdb");
        if (!bench::generateAddressTable(s->path, rows)) {
            std::fprintf(stderr, "could not generate the address table\n");
            std::exit(1);
        }
        s->db = plat::db::Database::open(s->path).value();
        auto table = s->db.openRecordset("Adressenstamm").value();
        table.setSort("[Nachname]");
        s->sorted = table.openRecordset().value();
        s->sorted.moveFirst();
    }
    return *s;
}

Shared& shared() {
    return sharedOf(kRows);
}

// The process's peak memory so far, beside the work at a million rows.
void notePeak(const char* work, int rows) {
    if (rows == kMillion)
        bench::TargetReporter::noteMegabytes(work, bench::statusMegabytes("VmHWM:"));
}

// Search in all fields: 29 prefix scans, one line per hit.
void allFieldSearch(benchmark::State& state, int rows) {
    Shared& s = sharedOf(rows);
    size_t hits = 0;
    for (auto _ : state) {
        const bench::Click click;
        auto r =
            velmora::AllFieldSearch::run(s.sorted, QStringLiteral("Obermei"),
                                         [](const velmora::AllFieldColumn&) { return QStringLiteral("x:"); });
        hits = r ? r->size() : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
    notePeak("AllFieldSearch", rows);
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

// A file of the address book from before its indexes: every index, the text index with its
// triggers, dropped from a generated one.
bool generateOlderAddressTable(const QString& path, int rows) {
    if (!bench::generateAddressTable(path, rows))
        return false;
    sqlite3* h = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &h) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    // The triggers before the tables they write to.
    ok = ok && sqlite3_prepare_v2(h,
                                  "SELECT type, name FROM sqlite_master WHERE type = 'trigger' OR (type = "
                                  "'index' AND sql IS NOT NULL) OR sql LIKE 'CREATE VIRTUAL TABLE%' "
                                  "ORDER BY type = 'table'",
                                  -1, &st, nullptr) == SQLITE_OK;
    QStringList drops;
    while (ok && sqlite3_step(st) == SQLITE_ROW)
        drops << QStringLiteral("DROP %1 \"%2\"")
                     .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
    sqlite3_finalize(st);
    for (const QString& drop : drops)
        ok = ok && sqlite3_exec(h, drop.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && !drops.isEmpty() && sqlite3_exec(h, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(h);
    return ok;
}

// The address book's first start on a file of 100,000 entries from before its indexes, as
// main() starts it, and "Suchen" for a name at once once the main window shows, again and
// again for five seconds, while the program's own upkeep checks the file and builds the
// indexes beside the window. The event loop runs as the user's window runs it, a tick every
// 5 ms noting the gaps: "longest_stall_ms" is the longest, the searches included; "searches"
// how many ran. Target: no stall over a second.
void quickSearchWhileTheOwnIndexIsBuilt(benchmark::State& state) {
    static QTemporaryDir root;
    const QString older = root.filePath("older.mdb"), work = root.filePath("work");
    if (!QFileInfo::exists(older) && !generateOlderAddressTable(older, kRows)) {
        std::fprintf(stderr, "could not generate the older address table\n");
        std::exit(1);
    }
    QDir().mkpath(work);
    const QString file = QDir(work).filePath("velmora.mdb");
    double longest = 0;
    int searches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file);
        if (!QFile::copy(older, file))
            state.SkipWithError("could not lay out the older file");
        plat::sys::Folders::setWindowsDir(root.filePath("windows"));
        plat::sys::Folders::setProgramDir(root.filePath("Velmora"));
        auto app = std::make_unique<plat::forms::Application>(
            QStringLiteral("Velmora"), std::make_unique<plat::forms::ScriptedDialogs>());
        app->setLiveTimers(false);
        velmora::ProgramRegistry::install(*app);
        velmora::ProgramFolder::prepare(QString());
        plat::sys::ProfileFile::writeString("VELMORA.INI", "Databases", "Workdir", work);
        plat::sys::ProfileFile::writeString("VELMORA.INI", "Databases", "Filename", "velmora.mdb");
        state.ResumeTiming();

        velmora::ProgramWindows windows;
        velmora::Main(windows);
        auto* hm = app->peek<velmora::Hauptmaske>();
        if (!hm || !hm->isShown()) {
            state.SkipWithError("the main window does not show");
            break;
        }
        QEventLoop loop;
        QElapsedTimer sinceTick, running;
        qint64 gap = 0;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks, &QTimer::timeout, [&] { gap = std::max(gap, sinceTick.restart()); });
        std::function<void()> search = [&] {
            if (running.elapsed() > 5000) {
                loop.quit();
                return;
            }
            hm->Text1.setText(QStringLiteral("Obermeier"));
            hm->control(QStringLiteral("Command5"))->click();
            ++searches;
            QTimer::singleShot(100, search);
        };
        ticks.start(5);
        sinceTick.start();
        running.start();
        QTimer::singleShot(0, search);
        loop.exec();
        longest = std::max(longest, double(gap));

        state.PauseTiming();
        velmora::vm().AddressRs.close();
        velmora::vm().AddressDb.close();
        velmora::ProgramRegistry::reset();
        app.reset();
        QDir::setCurrent(QDir::tempPath());
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["searches"] = searches;
}

// Search in one field: the first hit of a prefix.
void oneFieldSearch(benchmark::State& state, int rows) {
    auto rs = sharedOf(rows).sorted.clone().value();
    for (auto _ : state) {
        const bench::Click click;
        rs.findFirst(velmora::SearchCriterion::prefix(QStringLiteral("Stadt"), QStringLiteral("Würz")));
        benchmark::DoNotOptimize(rs.noMatch());
    }
    notePeak("OneFieldSearch", rows);
}

// Syllable search of one column: every row read, yielding to the event queue per row.
void syllableScan(benchmark::State& state, int rows) {
    Shared& s = sharedOf(rows);
    size_t found = 0;
    for (auto _ : state) {
        const bench::Click click;
        auto rs = s.sorted.clone().value();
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
    notePeak("SyllableScanOneColumn", rows);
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
    // Before the runtime the other searches share is made: this one starts its own.
    benchmark::RegisterBenchmark("QuickSearchWhileTheOwnIndexIsBuilt", quickSearchWhileTheOwnIndexIsBuilt)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    // The works of a named size run at 100,000 rows under their own names, and at a million as
    // "Work/1000000".
    std::vector<int> named = {kRows};
    if (million)
        named.push_back(kMillion);
    for (const int rows : named)
        benchmark::RegisterBenchmark(bench::sizedName("AllFieldSearch", rows, kRows).c_str(), allFieldSearch,
                                     rows)
            ->Unit(benchmark::kMillisecond);
    std::vector<int> sizes = {1000, kRows};
    if (million)
        sizes.push_back(kMillion);
    for (const int size : sizes)
        benchmark::RegisterBenchmark(("SuchenCommonText/" + std::to_string(size)).c_str(), suchenCommonText,
                                     size)
            ->Unit(benchmark::kMillisecond);
    for (const int rows : named) {
        benchmark::RegisterBenchmark(bench::sizedName("OneFieldSearch", rows, kRows).c_str(), oneFieldSearch,
                                     rows)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(bench::sizedName("SyllableScanOneColumn", rows, kRows).c_str(),
                                     syllableScan, rows)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("TableViewOpenAndLastRow", tableViewOpen)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PrintTenThousandLinesToPdf", printResultList)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&n, args.data());
    // The targets hold at 100,000 rows; a million's times and peak memory are shown beside.
    std::vector<bench::Target> targets = {
        {.work = "QuickSearchWhileTheOwnIndexIsBuilt", .counter = "longest_stall_ms", .maxCounter = 1000},
        {.work = "AllFieldSearch", .maxSeconds = 0.3, .side = ""},
        {.work = "SuchenCommonText", .maxSeconds = 0.5, .side = "100000"},
        {.work = "OneFieldSearch", .maxSeconds = 0.1, .side = ""},
        {.work = "SyllableScanOneColumn", .maxSeconds = 2, .side = ""},
        {.work = "TableViewOpenAndLastRow", .maxSeconds = 0.3},
        {.work = "PrintTenThousandLinesToPdf"}};
    if (million)
        for (const char* work : {"AllFieldSearch", "OneFieldSearch", "SyllableScanOneColumn"})
            targets.push_back({.work = work, .side = "1000000"});
    bench::TargetReporter reporter(targets);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (auto& [rows, s] : files()) {
        s->sorted.close();
        s->db.close();
        s->dir.remove(); // the generated files go with the run
    }
    return 0;
}
