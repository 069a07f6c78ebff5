// The record-set layer against the same work done straight through sqlite3, on a
// generated address table of 100,000 rows. Prints layer/direct ratios and each pair's
// target at the end. Run on an idle machine: bench_recordset [--benchmark_filter=...]
#include "AddressTableGenerator.h"
#include "TargetReporter.h"

#include "platform/db/Database.h"
#include "platform/system/UserAction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kRows = 100000;

struct Shared {
    QTemporaryDir dir;
    QString path;
    plat::db::Database db;
    sqlite3* raw = nullptr;
    plat::db::Database million; // made at its first use
};

Shared& shared() {
    static Shared* s = [] {
        auto* s = new Shared;
        s->path = s->dir.filePath("velmora.mdb");
        QElapsedTimer filled;
        filled.start();
        if (!bench::generateAddressTable(s->path, kRows)) {
            std::fprintf(stderr, "could not generate the address table\n");
            std::exit(1);
        }
        // The rows go in through plain SQL in one transaction, the text index kept by
        // its triggers: what an import into an indexed file costs.
        std::printf("%d rows written in %.2f s\n", kRows, double(filled.elapsed()) / 1000.0);
        s->db = plat::db::Database::open(s->path).value();
        sqlite3_open_v2(QFile::encodeName(s->path).constData(), &s->raw, SQLITE_OPEN_READONLY, nullptr);
        // Plain reads, as the layer's connections read (its file layer is the default now).
        sqlite3_exec(s->raw, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
        return s;
    }();
    return *s;
}

const char* const kWalkColumns[] = {"Nachname", "Vorname", "Firma",      "Strasse", "PLZ",
                                    "Stadt",    "Telefon", "Geburtstag", "Typ",     "Laufendenummer"};

// Running numbers looked up in turn, spread over the table.
int nextNumber() {
    static unsigned n = 1;
    n = (n * 7919u + 13u) % unsigned(kRows);
    return int(n) + 1;
}

plat::db::Recordset sortedByName() {
    return shared().db.openRecordset("SELECT * FROM Adressenstamm ORDER BY [Nachname]").value();
}

// ---------------------------------------------------------------- open sorted

void layerOpenSorted(benchmark::State& state) {
    for (auto _ : state) {
        auto rs = shared().db.openRecordset("Adressenstamm");
        rs->setSort("[Nachname]");
        auto sorted = rs->openRecordset();
        benchmark::DoNotOptimize(sorted->recordCount());
    }
}

void directOpenSorted(benchmark::State& state) {
    sqlite3* h = shared().raw;
    for (auto _ : state) {
        std::vector<sqlite3_int64> keys;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT rowid FROM Adressenstamm ORDER BY Nachname COLLATE NOCASE", -1, &st,
                           nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            keys.push_back(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(keys.size());
    }
}

// ---------------------------------------------------------------- find by number

void layerFindNumber(benchmark::State& state) {
    auto rs = sortedByName();
    for (auto _ : state) {
        const QString key = QString::number(nextNumber()) + " ";
        rs.findFirst(QString("LEFT([Laufendenummer],%1) = '%2'").arg(key.size()).arg(key));
        benchmark::DoNotOptimize(rs.noMatch());
    }
}

void directFindNumber(benchmark::State& state) {
    sqlite3* h = shared().raw;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT rowid FROM Adressenstamm WHERE Laufendenummer = ?", -1, &st, nullptr);
        sqlite3_bind_int(st, 1, nextNumber());
        benchmark::DoNotOptimize(sqlite3_step(st));
        sqlite3_finalize(st);
    }
}

// ---------------------------------------------------------------- find like

void layerFindLike(benchmark::State& state) {
    auto rs = sortedByName();
    for (auto _ : state) {
        rs.findFirst("[Nachname] like '*mei*'");
        benchmark::DoNotOptimize(rs.noMatch());
    }
}

void directFindLike(benchmark::State& state) {
    sqlite3* h = shared().raw;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT rowid FROM Adressenstamm WHERE Nachname LIKE '%mei%' "
                           "ORDER BY Nachname COLLATE NOCASE LIMIT 1",
                           -1, &st, nullptr);
        benchmark::DoNotOptimize(sqlite3_step(st));
        sqlite3_finalize(st);
    }
}

// ---------------------------------------------------------------- full walk

// Ten columns of every row. With a stretch a step, every step is a stretch of the window's
// work of its own, as each click on ">" is: each looks whether the file changed since its row
// was read ahead with the block before.
void walkTen(benchmark::State& state, bool stretchAStep) {
    auto rs = shared().db.openRecordset("Adressenstamm").value();
    QList<QString> names;
    for (const char* c : kWalkColumns)
        names << QString::fromLatin1(c);
    for (auto _ : state) {
        qsizetype total = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            std::optional<plat::sys::UserAction::Scope> click;
            if (stretchAStep)
                click.emplace();
            for (const QString& n : names)
                total += rs.text(n).size();
        }
        benchmark::DoNotOptimize(total);
    }
}

void layerWalk(benchmark::State& state) {
    walkTen(state, false);
}

void layerUserSteps(benchmark::State& state) {
    walkTen(state, true);
}

void directWalk(benchmark::State& state) {
    sqlite3* h = shared().raw;
    for (auto _ : state) {
        qsizetype total = 0;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT Nachname, Vorname, Firma, Strasse, PLZ, Stadt, Telefon, Geburtstag, Typ, "
                           "Laufendenummer FROM Adressenstamm",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < 10; ++c)
                total += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                           sqlite3_column_bytes(st, c))
                             .size();
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(total);
    }
}

// ---------------------------------------------------------------- walks along an order

// Reads every column named, as text, on every row of the set.
qsizetype layerWalkColumns(plat::db::Recordset& rs, const QList<QString>& names) {
    qsizetype total = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        for (const QString& n : names)
            total += rs.text(n).size();
    return total;
}

qsizetype directWalkSql(const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(shared().raw, sql, -1, &st, nullptr);
    qsizetype total = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < n; ++c)
            total += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                       sqlite3_column_bytes(st, c))
                         .size();
    sqlite3_finalize(st);
    return total;
}

QList<QString> tenColumns() {
    QList<QString> names;
    for (const char* c : kWalkColumns)
        names << QString::fromLatin1(c);
    return names;
}

QList<QString> allColumns() {
    QList<QString> names;
    const plat::db::TableDef def = shared().db.tableDef("Adressenstamm").value();
    for (const plat::db::FieldDef& f : def.fields)
        names << f.name;
    return names;
}

QByteArray allColumnsSql() {
    QStringList quoted;
    for (const QString& n : allColumns())
        quoted << '"' + n + '"';
    return quoted.join(',').toUtf8();
}

void layerWalkSortedTen(benchmark::State& state) {
    auto rs = sortedByName();
    const auto names = tenColumns();
    for (auto _ : state)
        benchmark::DoNotOptimize(layerWalkColumns(rs, names));
}

// The same walk on a file of a million entries (--million), with the process's peak memory.
void layerWalkSortedTenMillion(benchmark::State& state) {
    plat::db::Database& db = shared().million;
    if (!db.isOpen()) {
        const QString path = shared().dir.filePath("million.mdb");
        if (!bench::generateAddressTable(path, 1000000)) {
            std::fprintf(stderr, "could not generate the address table\n");
            std::exit(1);
        }
        db = plat::db::Database::open(path).value();
    }
    auto rs = db.openRecordset("SELECT * FROM Adressenstamm ORDER BY [Nachname]").value();
    const auto names = tenColumns();
    for (auto _ : state)
        benchmark::DoNotOptimize(layerWalkColumns(rs, names));
    rs.close();
    bench::TargetReporter::noteMegabytes("WalkSortedTen", bench::statusMegabytes("VmHWM:"));
}

void directWalkSortedTen(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            directWalkSql("SELECT Nachname, Vorname, Firma, Strasse, PLZ, Stadt, Telefon, Geburtstag, Typ, "
                          "Laufendenummer FROM Adressenstamm ORDER BY Nachname COLLATE NOCASE"));
}

void layerWalkSortedAll(benchmark::State& state) {
    auto rs = sortedByName();
    const auto names = allColumns();
    for (auto _ : state)
        benchmark::DoNotOptimize(layerWalkColumns(rs, names));
}

void directWalkSortedAll(benchmark::State& state) {
    const QByteArray sql =
        "SELECT " + allColumnsSql() + " FROM Adressenstamm ORDER BY Nachname COLLATE NOCASE";
    for (auto _ : state)
        benchmark::DoNotOptimize(directWalkSql(sql.constData()));
}

void layerWalkTableAll(benchmark::State& state) {
    auto rs = shared().db.openRecordset("Adressenstamm").value();
    const auto names = allColumns();
    for (auto _ : state)
        benchmark::DoNotOptimize(layerWalkColumns(rs, names));
}

void directWalkTableAll(benchmark::State& state) {
    const QByteArray sql = "SELECT " + allColumnsSql() + " FROM Adressenstamm";
    for (auto _ : state)
        benchmark::DoNotOptimize(directWalkSql(sql.constData()));
}

// ---------------------------------------------------------------- snapshot

// The process's own memory, without the pages of files mapped into it: the table read
// through the memory map is the system's file cache, not memory the snapshot keeps.
double anonymousMegabytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Taking the snapshot of the whole table and walking it, against walking the table
// itself through the layer: what a snapshot costs over a walk. The memory shown is what
// the first snapshot of the whole table held once walked (later ones reuse it): its keys
// and the bounded caches, not its rows.
void layerSnapshot(benchmark::State& state) {
    const auto names = allColumns();
    static double firstGrowth = -1;
    for (auto _ : state) {
        const double before = anonymousMegabytes();
        auto rs = shared().db.openRecordset("Adressenstamm", plat::db::RecordsetType::Snapshot).value();
        benchmark::DoNotOptimize(layerWalkColumns(rs, names));
        if (firstGrowth < 0)
            firstGrowth = anonymousMegabytes() - before;
    }
    bench::TargetReporter::noteMegabytes("Snapshot", firstGrowth);
}

void directSnapshot(benchmark::State& state) {
    layerWalkTableAll(state);
}

// ---------------------------------------------------------------- every hit of a find

void layerFindAll(benchmark::State& state) {
    auto rs = sortedByName();
    const QString crit = "[Nachname] = 'Müller'";
    for (auto _ : state) {
        qsizetype total = 0;
        for (rs.findFirst(crit); !rs.noMatch(); rs.findNext(crit))
            total += rs.text("Vorname").size();
        benchmark::DoNotOptimize(total);
    }
}

void directFindAll(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(directWalkSql("SELECT Vorname FROM Adressenstamm WHERE Nachname = 'Müller' "
                                               "COLLATE NOCASE ORDER BY Nachname COLLATE NOCASE"));
}

// ---------------------------------------------------------------- the two searches

// The 29 columns of the search in all fields, in their order.
const char* const kSearchColumns[] = {
    "Firma",          "Schluessel",     "Vorname",  "Telefon",        "PLZ",         "Landescod",
    "Land",           "Strasse",        "Stadt",    "Titel",          "Nachname",    "Geburtstag",
    "Staat",          "Stadteil",       "Telefax",  "Telex",          "Departament", "Celphone",
    "Bemerkung",      "Texto",          "Bank",     "BankLeitZahl",   "Kontonummer", "Firmenregisternummer",
    "Staatsregister", "Passportnummer", "Postfach", "Laufendenummer", "C1"};
const char kSearchText[] = "Kön";

// Each column in turn: every row whose column starts with the text, with the values a
// result line shows.
qsizetype layerPrefixSearch(plat::db::Recordset& rs, const QString& text) {
    qsizetype total = 0;
    for (const char* c : kSearchColumns) {
        const QString crit = QString("LEFT([%1], %2) = '%3'").arg(c).arg(text.size()).arg(text);
        for (rs.findFirst(crit); !rs.noMatch(); rs.findNext(crit))
            total += rs.text(c).size() + rs.text("Vorname").size() + rs.text("Nachname").size() +
                     rs.text("Telefon").size();
    }
    return total;
}

qsizetype directPrefixSearch(const QString& text) {
    qsizetype total = 0;
    for (const char* c : kSearchColumns) {
        const QByteArray sql = QString("SELECT \"%1\", Vorname, Nachname, Telefon FROM Adressenstamm WHERE "
                                       "\"%1\" LIKE '%2%' ORDER BY Nachname COLLATE NOCASE")
                                   .arg(c, text)
                                   .toUtf8();
        total += directWalkSql(sql.constData());
    }
    return total;
}

void layerAllFieldSearch(benchmark::State& state) {
    auto rs = sortedByName();
    for (auto _ : state)
        benchmark::DoNotOptimize(layerPrefixSearch(rs, QString::fromUtf8(kSearchText)));
}

void directAllFieldSearch(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(directPrefixSearch(QString::fromUtf8(kSearchText)));
}

// Two letters are too few for the text index: every column of every row is compared.
const char kTwoLetters[] = "Mü";

void layerTwoLetterSearch(benchmark::State& state) {
    auto rs = sortedByName();
    for (auto _ : state)
        benchmark::DoNotOptimize(layerPrefixSearch(rs, QString::fromUtf8(kTwoLetters)));
}

void directTwoLetterSearch(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(directPrefixSearch(QString::fromUtf8(kTwoLetters)));
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Both sides in turn within each iteration, so a change of load on the shared machine
// falls on both alike: the ratio of their CPU times, iteration by iteration.
void alternatingTwoLetterSearch(benchmark::State& state) {
    auto rs = sortedByName();
    const QString text = QString::fromUtf8(kTwoLetters);
    std::vector<double> ratios;
    for (auto _ : state) {
        const double a = threadCpuSeconds();
        benchmark::DoNotOptimize(layerPrefixSearch(rs, text));
        const double b = threadCpuSeconds();
        benchmark::DoNotOptimize(directPrefixSearch(text));
        ratios.push_back((b - a) / (threadCpuSeconds() - b));
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["cpu_ratio"] = ratios[ratios.size() / 2];
}

// The same search as the address book's "Suchen" runs it: all hits of a column at once,
// then each hit's line read at its place.
void layerTwoLetterFindAll(benchmark::State& state) {
    auto rs = sortedByName();
    const QString text = QString::fromUtf8(kTwoLetters);
    for (auto _ : state) {
        qsizetype total = 0;
        for (const char* c : kSearchColumns) {
            const QString crit = QString("LEFT([%1], %2) = '%3'").arg(c).arg(text.size()).arg(text);
            const auto found = rs.findAll(crit);
            for (int place : found.value()) {
                rs.setAbsolutePosition(place);
                total += rs.text(c).size() + rs.text("Vorname").size() + rs.text("Nachname").size() +
                         rs.text("Telefon").size();
            }
        }
        benchmark::DoNotOptimize(total);
    }
}

void directTwoLetterFindAll(benchmark::State& state) {
    directTwoLetterSearch(state);
}

void layerSyllableSearch(benchmark::State& state) {
    auto rs = sortedByName();
    const QString crit = "[Strasse] like '*ring*'";
    for (auto _ : state) {
        qsizetype total = 0;
        for (rs.findFirst(crit); !rs.noMatch(); rs.findNext(crit))
            total += rs.text("Strasse").size();
        benchmark::DoNotOptimize(total);
    }
}

void directSyllableSearch(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(directWalkSql("SELECT Strasse FROM Adressenstamm WHERE Strasse LIKE "
                                               "'%ring%' ORDER BY Nachname COLLATE NOCASE"));
}

// ---------------------------------------------------------------- start-up

// Opening the file and showing the first entry of the name-sorted set.
void layerStartUp(benchmark::State& state) {
    const auto names = allColumns();
    for (auto _ : state) {
        auto db = plat::db::Database::open(shared().path).value();
        auto rs = db.openRecordset("Adressenstamm").value();
        rs.setSort("[Nachname]");
        auto sorted = rs.openRecordset().value();
        qsizetype total = 0;
        for (const QString& n : names)
            total += sorted.text(n).size();
        benchmark::DoNotOptimize(total);
        db.close();
    }
}

void directStartUp(benchmark::State& state) {
    const QByteArray sql =
        "SELECT " + allColumnsSql() + " FROM Adressenstamm ORDER BY Nachname COLLATE NOCASE LIMIT 1";
    for (auto _ : state) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(shared().path).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
        benchmark::DoNotOptimize(sqlite3_step(st));
        sqlite3_finalize(st);
        sqlite3_close(h);
    }
}

// What each pair must reach: a ratio layer/direct, or a time for the layer's side.
const std::vector<bench::Target> kTargets = {
    {.work = "WalkTenColumns", .maxRatio = 1.5},
    {.work = "UserSteps", .maxSeconds = 1.0}, // 100,000 steps: 10 µs a step at most
    {.work = "WalkSortedTen", .maxRatio = 1.5},
    {.work = "WalkSortedAll", .maxRatio = 1.5},
    {.work = "WalkTableAll", .maxRatio = 1.5},
    {.work = "Snapshot", .maxRatio = 1.5},
    {.work = "FindAllSurname", .maxRatio = 1.5},
    {.work = "AllFieldSearch", .maxSeconds = 0.3},
    {.work = "SyllableSearch", .maxSeconds = 0.3},
    {.work = "TwoLetterSearch", .maxRatio = 1.2},
    {.work = "TwoLetterFindAll", .maxRatio = 1.2},
    {.work = "StartUp", .maxSeconds = 0.3},
    {.work = "OpenSortedDynaset", .maxSeconds = 0.3},
    {.work = "TwoLetterAlternating", .counter = "cpu_ratio", .maxCounter = 1.2},
};

} // namespace

int main(int argc, char** argv) {
    // The programs walk their sets on the window thread, inside a stretch of its work.
    QCoreApplication app(argc, argv);
    shared();
    struct {
        const char* name;
        void (*fn)(benchmark::State&);
    } const benches[] = {
        {"OpenSortedDynaset/layer", layerOpenSorted},
        {"OpenSortedDynaset/direct", directOpenSorted},
        {"FindFirstNumber/layer", layerFindNumber},
        {"FindFirstNumber/direct", directFindNumber},
        {"FindFirstLikeMei/layer", layerFindLike},
        {"FindFirstLikeMei/direct", directFindLike},
        {"WalkTenColumns/layer", layerWalk},
        {"WalkTenColumns/direct", directWalk},
        {"UserSteps/layer", layerUserSteps},
        {"UserSteps/direct", directWalk},
        {"WalkSortedTen/layer", layerWalkSortedTen},
        {"WalkSortedTen/direct", directWalkSortedTen},
        {"WalkSortedAll/layer", layerWalkSortedAll},
        {"WalkSortedAll/direct", directWalkSortedAll},
        {"WalkTableAll/layer", layerWalkTableAll},
        {"WalkTableAll/direct", directWalkTableAll},
        {"Snapshot/layer", layerSnapshot},
        {"Snapshot/direct", directSnapshot},
        {"FindAllSurname/layer", layerFindAll},
        {"FindAllSurname/direct", directFindAll},
        {"AllFieldSearch/layer", layerAllFieldSearch},
        {"AllFieldSearch/direct", directAllFieldSearch},
        {"TwoLetterSearch/layer", layerTwoLetterSearch},
        {"TwoLetterSearch/direct", directTwoLetterSearch},
        {"TwoLetterFindAll/layer", layerTwoLetterFindAll},
        {"TwoLetterFindAll/direct", directTwoLetterFindAll},
        {"TwoLetterAlternating", alternatingTwoLetterSearch},
        {"SyllableSearch/layer", layerSyllableSearch},
        {"SyllableSearch/direct", directSyllableSearch},
        {"StartUp/layer", layerStartUp},
        {"StartUp/direct", directStartUp},
    };
    // Both sides of a pair run warm, several times; the median stands for each.
    for (const auto& b : benches)
        benchmark::RegisterBenchmark(b.name,
                                     [fn = b.fn](benchmark::State& state) {
                                         // The user's steps begin a stretch each.
                                         std::optional<plat::sys::UserAction::Scope> stretch;
                                         if (fn != layerUserSteps)
                                             stretch.emplace();
                                         fn(state);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(0.3)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    // The million entries take long to generate: only when asked for.
    std::vector<char*> args(argv, argv + argc);
    std::vector<bench::Target> targets = kTargets;
    if (bench::takeFlag(args, "--million")) {
        benchmark::RegisterBenchmark("WalkSortedTen/1000000",
                                     [](benchmark::State& state) {
                                         const plat::sys::UserAction::Scope stretch;
                                         layerWalkSortedTenMillion(state);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(2);
        targets.push_back({.work = "WalkSortedTen", .side = "1000000"});
    }
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    bench::TargetReporter reporter(targets);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    sqlite3_close(shared().raw);
    shared().db.close();
    shared().million.close();
    shared().dir.remove(); // the generated files go with the run
    return 0;
}
