// The whole-file damage check both programs run after their start (FileCheck), on a file
// that is not in memory, as at the first start after a reboot, against one sequential
// read of the same file followed by the check of the file then in memory. Files: the
// address book's of 100,000 entries and the planner's of 100,000 days, and 1,000,000 of
// each with --million. Target: the cold check within 1.5x of the read plus the warm check.
//
// After the verdict the text index's own check runs beside the writes (the counter
// "indexesMs"); meanwhile another program writes the file every 50 ms with a busy timeout of
// one second, as a shell of the engine does: its longest wait is "otherWaitMs", the writes it
// gave up on ("database is locked") "otherLocked", which must stay 0.
//
// A file leaves the page cache without root: its pages written back (fdatasync) and then
// dropped (posix_fadvise DONTNEED), which the kernel does for clean pages nobody maps. The
// share of the file still cached before a run is the counter "cached"; a run that found
// more than a few per cent of it cached fails.
#include "AddressTableGenerator.h"
#include "DayTableGenerator.h"
#include "TargetReporter.h"

#include "platform/db/FileCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

QTemporaryDir& root() {
    static auto* dir = new QTemporaryDir;
    return *dir;
}

enum class Kind { Addresses, Days };

// The generated files, made on first use: the million rows only when asked for.
QString file(Kind kind, int rows) {
    static std::map<std::pair<Kind, int>, QString> made;
    QString& path = made[{kind, rows}];
    if (!path.isEmpty())
        return path;
    path = root().filePath(
        QStringLiteral("%1-%2.mdb").arg(kind == Kind::Addresses ? "velmora" : "plenvo").arg(rows));
    const bool ok = kind == Kind::Addresses ? bench::generateAddressTable(path, rows)
                                            : bench::generateDayTable(path, rows, QDate(2026, 12, 15));
    if (!ok) {
        std::fprintf(stderr, "could not generate %s\n", qPrintable(path));
        std::exit(1);
    }
    return path;
}

// The share of the file's pages in the page cache now (mincore over a map never touched).
double cachedShare(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size == 0) {
        if (fd >= 0)
            ::close(fd);
        return 1;
    }
    const size_t size = size_t(st.st_size);
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED)
        return 1;
    std::vector<unsigned char> in((size + page - 1) / page);
    size_t cached = 0;
    if (::mincore(map, size, in.data()) == 0)
        for (const unsigned char c : in)
            cached += c & 1;
    ::munmap(map, size);
    return double(cached) / double(in.size());
}

// One read of the whole file from its start, in blocks of 1 MiB.
bool readSequentially(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::vector<char> block(1 << 20);
    ssize_t n = 0;
    while ((n = ::read(fd, block.data(), block.size())) > 0) {
    }
    ::close(fd);
    return n == 0;
}

// The check as the programs start it, until its verdict comes on this thread. A damage the
// indexes' own checks find afterwards comes as a second verdict.
bool checkWhole(plat::db::FileCheck& check, const QString& path) {
    auto verdict = std::make_shared<std::optional<plat::db::Status>>();
    check.startFullCheck(path, [verdict](const plat::db::Status& found) { *verdict = found; });
    while (!*verdict)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return bool(**verdict);
}

// Another program writing the file every 50 ms while it lives, each write waiting at most a
// second for the file's lock: its longest wait, and the writes it gave up on.
class OtherWriter {
public:
    explicit OtherWriter(const QString& path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            return;
        sqlite3_busy_timeout(db_, 1000);
        thread_ = std::thread([this] {
            for (int n = 1; !end_; ++n) {
                const auto start = std::chrono::steady_clock::now();
                const std::string sql = "PRAGMA user_version = " + std::to_string(n);
                const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count();
                longestMs_ = std::max(longestMs_.load(), ms);
                if (rc != SQLITE_OK)
                    ++locked_;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    ~OtherWriter() {
        end_ = true;
        if (thread_.joinable())
            thread_.join();
        sqlite3_close(db_);
    }
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;
    double longestMs() const { return longestMs_; }
    int locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    std::thread thread_;
    std::atomic<bool> end_ = false;
    std::atomic<double> longestMs_ = 0;
    std::atomic<int> locked_ = 0;
};

struct Beside {
    double longestMs = 0;
    int locked = 0;
};

// The indexes' own checks after the verdict, while the file takes writes of another program,
// until they end.
Beside waitForIndexChecks(const plat::db::FileCheck& check, const QString& path) {
    const OtherWriter other(path);
    while (check.checkingIndexes())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return {other.longestMs(), other.locked()};
}

// The highest resident size of this process during a run above the size before it: the
// pages read stay in the kernel's cache, not in the program's memory.
struct Peak {
    double base = 0, most = 0;
    void before() {
        std::ofstream("/proc/self/clear_refs") << "5";
        base = bench::statusMegabytes("VmHWM:");
    }
    void after() { most = std::max(most, bench::statusMegabytes("VmHWM:") - base); }
};

// side "cold": the check of the file dropped from the cache. side "readWarm": the same
// file dropped, read once from start to end, then checked from memory. Timed until the
// verdict, which lets the writes in; the indexes' own checks after it (the counter
// "indexesMs") are not.
void coldCheck(benchmark::State& state, Kind kind, int rows, bool readFirst) {
    const QString path = file(kind, rows);
    Peak peak;
    double cached = 0, readMs = 0, checkMs = 0, indexesMs = 0, otherWaitMs = 0;
    int otherLocked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!bench::dropFromCache(QFile::encodeName(path).constData()))
            state.SkipWithError("could not drop the file from the page cache");
        cached = std::max(cached, cachedShare(path));
        if (cached > 0.05)
            state.SkipWithError("the file stayed in the page cache");
        peak.before();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        if (readFirst && !readSequentially(path))
            state.SkipWithError("could not read the file");
        const auto read = std::chrono::steady_clock::now();
        plat::db::FileCheck check;
        const bool sound = checkWhole(check, path);
        const auto end = std::chrono::steady_clock::now();

        state.PauseTiming();
        const Beside other = waitForIndexChecks(check, path);
        indexesMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - end).count();
        otherWaitMs = std::max(otherWaitMs, other.longestMs);
        otherLocked += other.locked;
        // Each run's figures as they come: the index check of a large file takes a while.
        std::fprintf(stderr,
                     "%s: verdict %.0f ms, index check %.0f ms, other's longest wait %.0f ms, %d locked\n",
                     qPrintable(QFileInfo(path).fileName()),
                     std::chrono::duration<double, std::milli>(end - start).count(), indexesMs,
                     other.longestMs, other.locked);
        if (!sound || check.phase() == plat::db::FileCheck::Phase::Damaged)
            state.SkipWithError("the check did not find the file sound");
        peak.after();
        readMs = std::chrono::duration<double, std::milli>(read - start).count();
        checkMs = std::chrono::duration<double, std::milli>(end - read).count();
        state.ResumeTiming();
    }
    state.counters["cached"] = cached;
    state.counters["indexesMs"] = indexesMs;
    state.counters["otherWaitMs"] = otherWaitMs;
    state.counters["otherLocked"] = otherLocked;
    state.counters["peakMB"] = peak.most;
    if (readFirst) {
        state.counters["readMs"] = readMs;
        state.counters["warmCheckMs"] = checkMs;
    }
    state.counters["MB"] = double(QFile(path).size()) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<char*> args(argv, argv + argc);
    std::vector<int> sizes = {100000};
    if (bench::takeFlag(args, "--million"))
        sizes.push_back(1000000);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int n = int(args.size());

    std::vector<bench::Target> targets;
    static std::deque<std::string> works; // the reporter keeps the names' pointers
    for (const int rows : sizes) {
        for (const Kind kind : {Kind::Addresses, Kind::Days}) {
            works.push_back((kind == Kind::Addresses ? "AddressFileCheck" : "DayFileCheck") +
                            std::to_string(rows));
            const std::string& work = works.back();
            for (const bool readFirst : {false, true})
                benchmark::RegisterBenchmark((work + (readFirst ? "/readWarm" : "/cold")).c_str(), coldCheck,
                                             kind, rows, readFirst)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1)
                    ->Repetitions(rows > 100000 ? 3 : 5)
                    ->UseRealTime()
                    ->MeasureProcessCPUTime()
                    ->ReportAggregatesOnly(true);
            targets.push_back({.work = work.c_str(), .maxRatio = 1.5, .side = "cold", .base = "readWarm"});
        }
    }
    benchmark::Initialize(&n, args.data());
    bench::TargetReporter reporter(targets);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    root().remove(); // the generated files go with the run
    return 0;
}
