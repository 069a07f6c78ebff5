// The compaction of an address file ("Datenbank Compactieren", "Kompaktieren") at 100,000 and
// 1,000,000 entries, a tenth of them deleted before: its time, and the most bytes on disk it
// took beside the file at any moment (its copy, the backup, journals, the engine's temporary
// files, open or already unlinked), sampled every millisecond while it runs. Each run
// compacts a fresh copy of the same file; the engine's own VACUUM of it runs beside.
// Run on an idle machine: bench_compaction [--benchmark_filter=...]
#include "AddressTableGenerator.h"
#include "TargetReporter.h"

#include "platform/db/DatabaseCompaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace {

void fail(const QString& why) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::exit(1);
}

QTemporaryDir& folder() {
    // Beside the build, on the disk a user's files are on (not a memory file system).
    static auto* dir = new QTemporaryDir(QDir::current().filePath(QStringLiteral("compaction-XXXXXX")));
    return *dir;
}

// The file of that many entries, a tenth of them deleted, made once.
QString pristine(int rows) {
    const QString path = folder().filePath(QStringLiteral("pristine%1.mdb").arg(rows));
    if (QFile::exists(path))
        return path;
    if (!bench::generateAddressTable(path, rows))
        fail(QStringLiteral("could not generate %1 entries").arg(rows));
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "DELETE FROM Adressenstamm WHERE Laufendenummer % 10 = 0", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
        fail(QStringLiteral("could not delete entries"));
    sqlite3_close(db);
    return path;
}

// Bytes on disk of every file in the work folder and every file the process has open
// (the engine's temporary files are unlinked at once), each file once.
qint64 bytesOnDisk(const QString& dir) {
    std::set<std::pair<dev_t, ino_t>> seen;
    qint64 total = 0;
    const auto add = [&](const QByteArray& path) {
        struct stat st {};
        if (::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            seen.insert({st.st_dev, st.st_ino}).second)
            total += qint64(st.st_blocks) * 512;
    };
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        add(QFile::encodeName(QDir(dir).filePath(name)));
    for (const QString& fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::Files))
        add(QByteArray("/proc/self/fd/") + fd.toLatin1());
    return total;
}

// The pristine file alone in an empty work folder, as each run starts from it.
void freshCopy(const QString& source, const QString& work, const QString& path) {
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    if (!QFile::copy(source, path))
        fail(QStringLiteral("could not copy the file"));
}

void compaction(benchmark::State& state) {
    const int rows = int(state.range(0));
    const QString source = pristine(rows);
    const QString work = folder().filePath(QStringLiteral("lauf"));
    const QString path = QDir(work).filePath(QStringLiteral("velmora.mdb"));
    qint64 peak = 0, before = 0, after = 0, sizeBefore = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshCopy(source, work, path);
        sizeBefore = QFileInfo(path).size();
        before = bytesOnDisk(work);
        std::atomic<bool> done{false};
        std::atomic<qint64> most{before};
        std::thread sampler([&] {
            while (!done) {
                most = std::max<qint64>(most, bytesOnDisk(work));
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        state.ResumeTiming();
        const auto st = plat::db::DatabaseCompaction::compactInPlace(
            path, plat::db::DatabaseCompaction::backupName(path));
        state.PauseTiming();
        done = true;
        sampler.join();
        if (!st)
            state.SkipWithError(st.message().toStdString().c_str());
        after = bytesOnDisk(work);
        peak = std::max<qint64>(peak, most - before);
        state.ResumeTiming();
    }
    state.counters["file_MB"] = double(sizeBefore) / 1e6;
    state.counters["peak_extra_MB"] = double(peak) / 1e6;
    state.counters["after_extra_MB"] = double(after - before) / 1e6;
}

// Side by side: the engine's own VACUUM of the same fresh copy, what the compaction's cost is
// measured against.
void engineVacuum(benchmark::State& state) {
    const QString source = pristine(int(state.range(0)));
    const QString work = folder().filePath(QStringLiteral("lauf"));
    const QString path = QDir(work).filePath(QStringLiteral("velmora.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        freshCopy(source, work, path);
        state.ResumeTiming();
        sqlite3* db = nullptr;
        if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK ||
            sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv);
    using Run = void (*)(benchmark::State&);
    for (const auto& [name, run] : {std::pair<const char*, Run>{"Compaction", compaction},
                                    std::pair<const char*, Run>{"EngineVacuum", engineVacuum}})
        benchmark::RegisterBenchmark(name, run)
            ->Arg(100000)
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    bench::TargetReporter reporter({});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    folder().remove();
    return 0;
}
