// The record-set layer against the same work done straight through sqlite3, on a
// generated address table of 100,000 rows. Prints layer/direct ratios at the end.
#include "AddressTableGenerator.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kRows = 100000;

struct Shared {
    QTemporaryDir dir;
    QString path;
    plat::db::Database db;
    sqlite3* raw = nullptr;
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
        sqlite3_open_v2(QFile::encodeName(s->path).constData(), &s->raw, SQLITE_OPEN_READONLY, nullptr);
        // The same page cache as the layer's connections, so both sides read alike.
        sqlite3_exec(s->raw, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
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

void layerWalk(benchmark::State& state) {
    auto rs = shared().db.openRecordset("Adressenstamm").value();
    QList<QString> names;
    for (const char* c : kWalkColumns)
        names << QString::fromLatin1(c);
    for (auto _ : state) {
        qsizetype total = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            for (const QString& n : names)
                total += rs.text(n).size();
        benchmark::DoNotOptimize(total);
    }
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

// Keeps each pair's times and prints layer/direct at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            const auto slash = name.find('/');
            const auto end = name.find('/', slash + 1);
            std::string side = name.substr(slash + 1, end - slash - 1);
            // With repetitions the median stands for the pair; other aggregates are left out.
            if (const auto u = side.find('_'); u != std::string::npos) {
                if (side.substr(u) != "_median")
                    continue;
                side.resize(u);
            }
            const double unit = benchmark::GetTimeUnitMultiplier(r.time_unit);
            times_[name.substr(0, slash)][side] = {r.GetAdjustedRealTime() / unit,
                                                   r.GetAdjustedCPUTime() / unit};
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // CPU time is the steadier figure on a busy machine; both are shown.
        std::printf("\n%-22s %12s %12s %7s %12s %12s %7s\n", "work", "layer real", "direct real", "ratio",
                    "layer cpu", "direct cpu", "ratio");
        for (const auto& [work, t] : times_) {
            if (!t.count("layer") || !t.count("direct"))
                continue;
            const Times& l = t.at("layer");
            const Times& d = t.at("direct");
            std::printf("%-22s %9.3f ms %9.3f ms %6.2fx %9.3f ms %9.3f ms %6.2fx\n", work.c_str(),
                        l.real * 1e3, d.real * 1e3, l.real / d.real, l.cpu * 1e3, d.cpu * 1e3, l.cpu / d.cpu);
        }
        if (times_.count("OpenSortedDynaset") && times_["OpenSortedDynaset"].count("layer"))
            std::printf("open sorted dynaset: %.3f s real (target under 0.3 s)\n",
                        times_["OpenSortedDynaset"]["layer"].real);
    }

private:
    struct Times {
        double real = 0, cpu = 0; // seconds
    };
    std::map<std::string, std::map<std::string, Times>> times_;
};

} // namespace

int main(int argc, char** argv) {
    shared();
    struct {
        const char* name;
        void (*fn)(benchmark::State&);
    } const benches[] = {
        {"OpenSortedDynaset/layer", layerOpenSorted}, {"OpenSortedDynaset/direct", directOpenSorted},
        {"FindFirstNumber/layer", layerFindNumber},   {"FindFirstNumber/direct", directFindNumber},
        {"FindFirstLikeMei/layer", layerFindLike},    {"FindFirstLikeMei/direct", directFindLike},
        {"WalkTenColumns/layer", layerWalk},          {"WalkTenColumns/direct", directWalk},
    };
    for (const auto& b : benches)
        benchmark::RegisterBenchmark(b.name, b.fn)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    sqlite3_close(shared().raw);
    shared().db.close();
    return 0;
}
