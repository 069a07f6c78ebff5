// The address book and the planner started as a user starts them: each start a new
// process of the built program, on generated files of 1,000, 100,000 and (with --million)
// 1,000,000 entries or days, timed from the start of the process to the first paint of its
// main window. The program is unchanged; a small library loaded into it (StartStamp.cpp)
// notes the moment and the process's memory and ends it there. The sizes run interleaved
// and each case has one untimed start first (the files' first reading, a sort column's
// index made at the first start in that order). Targets: 100,000 within 1.5x of 1,000,
// and the peak memory of a start not growing with the file.
#include "AddressTableGenerator.h"
#include "DayTableGenerator.h"
#include "TargetReporter.h"

#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

QTemporaryDir& root() {
    static auto* dir = new QTemporaryDir;
    return *dir;
}

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// One program on one file: its own settings and program folders, so no case sees
// another's.
struct Case {
    QString exe, window, home;
    QString expectedTitle; // empty: any
    QString orTitle;       // also taken, when not empty
    QString freshFile;     // copied over the work file before each start, if any
    QString workFile;
};

Case prepare(const QString& name, const QString& exe, const QString& window) {
    Case c{exe, window, root().filePath(name), {}, {}, {}, {}};
    QDir().mkpath(c.home + "/work");
    plat::sys::Folders::setWindowsDir(c.home + "/config/velmora");
    plat::sys::Folders::setProgramDir(c.home + "/data/velmora");
    return c;
}

const Case& addressBook(int rows, bool sorted) {
    static std::map<std::pair<int, bool>, Case> made;
    auto found = made.find({rows, sorted});
    if (found != made.end())
        return found->second;
    Case c = prepare(QStringLiteral("velmora-%1-%2").arg(rows).arg(sorted ? "sorted" : "plain"), VELMORA_EXE,
                     "Hauptmaske");
    const QString work = c.home + "/work";
    if (!bench::generateAddressTable(work + "/velmora.mdb", rows)) {
        std::fprintf(stderr, "could not generate the address table\n");
        std::exit(1);
    }
    // The settings file of a start in name order (item 65, position 5).
    if (sorted) {
        if (!bench::writeNameOrderSettings(work))
            std::exit(1);
    }
    plat::sys::ProfileFile::writeString("VELMORA.INI", "Databases", "Workdir", work);
    plat::sys::ProfileFile::writeString("VELMORA.INI", "Databases", "Filename", "velmora.mdb");
    return made.emplace(std::make_pair(rows, sorted), c).first->second;
}

// The days up to today: the program runs on the system's clock. Or (newDay) up to
// yesterday, copied anew before each start: the first start of a day, which makes today's
// day.
const Case& planner(int days, bool newDay) {
    static std::map<std::pair<int, bool>, Case> made;
    auto found = made.find({days, newDay});
    if (found != made.end())
        return found->second;
    Case c = prepare(QStringLiteral("orbendal-%1%2").arg(days).arg(newDay ? "-newday" : ""), ORBENDAL_EXE,
                     "Hauptmaske");
    const QString work = c.home + "/work";
    const QDate today = QDate::currentDate();
    c.workFile = work + "/Plenvo.mdb";
    if (newDay)
        c.freshFile = c.home + "/Yesterday.mdb";
    if (!bench::generateDayTable(newDay ? c.freshFile : c.workFile, days,
                                 newDay ? today.addDays(-1) : today)) {
        std::fprintf(stderr, "could not generate the day table\n");
        std::exit(1);
    }
    plat::sys::ProfileFile::writeString("Plenvo.INI", "Databases", "Workdir", work);
    c.expectedTitle = today.toString(QStringLiteral("dd.MM.yyyy"));
    // A file too large to be read whole at the start gets today's day when its check found
    // it sound, after the window showed: until then it shows yesterday's.
    if (newDay)
        c.orTitle = today.addDays(-1).toString(QStringLiteral("dd.MM.yyyy"));
    return made.emplace(std::make_pair(days, newDay), c).first->second;
}

struct Start {
    double seconds = 0, cpuSeconds = 0, peakMB = 0, ownMB = 0, faults = 0;
    QString title;
    QString error;
};

// Starts the program and waits for its stamp; a program that shows nothing within a
// minute is stopped.
Start startOnce(const Case& c) {
    Start result;
    const QString stamp = c.home + "/stamp";
    QFile::remove(stamp);
    if (!c.freshFile.isEmpty()) {
        QFile::remove(c.workFile);
        if (!QFile::copy(c.freshFile, c.workFile)) {
            result.error = "could not copy " + c.freshFile;
            return result;
        }
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v(*e);
        if (v.rfind("LD_PRELOAD=", 0) && v.rfind("XDG_CONFIG_HOME=", 0) && v.rfind("XDG_DATA_HOME=", 0) &&
            v.rfind("BENCH_", 0))
            env.push_back(v);
    }
    env.push_back(std::string("LD_PRELOAD=") + START_STAMP_LIB);
    env.push_back("XDG_CONFIG_HOME=" + (c.home + "/config").toStdString());
    env.push_back("XDG_DATA_HOME=" + (c.home + "/data").toStdString());
    env.push_back("BENCH_STAMP=" + stamp.toStdString());
    env.push_back("BENCH_WINDOW=" + c.window.toStdString());
    std::vector<char*> envp;
    for (auto& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    const std::string exe = c.exe.toStdString();
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};

    const long long begin = monotonicNs();
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        result.error = "could not start " + c.exe;
        return result;
    }
    int status = 0;
    for (int waited = 0;; ++waited) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            break;
        if (waited > 60000) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.error = c.exe + " showed no main window within a minute";
            return result;
        }
        usleep(1000);
    }
    QFile in(stamp);
    if (!in.open(QIODevice::ReadOnly)) {
        result.error = c.exe + " ended without painting its main window";
        return result;
    }
    const QString line = QString::fromUtf8(in.readAll()).trimmed();
    const QStringList parts = line.split(u' ');
    if (parts.size() < 5) {
        result.error = "unreadable stamp: " + line;
        return result;
    }
    result.seconds = double(parts[0].toLongLong() - begin) / 1e9;
    result.cpuSeconds = parts[1].toDouble() / 1e6;
    result.peakMB = parts[2].toDouble() / 1024.0;
    result.ownMB = parts[3].toDouble() / 1024.0;
    result.faults = parts[4].toDouble();
    result.title = parts.mid(5).join(u' ');
    if (!c.expectedTitle.isEmpty() && result.title != c.expectedTitle &&
        (c.orTitle.isEmpty() || result.title != c.orTitle))
        result.error = "the main window shows \"" + result.title + "\", not today's day";
    return result;
}

void run(benchmark::State& state, const Case& c) {
    static std::map<const Case*, bool> warm;
    if (!warm[&c]) {
        warm[&c] = true;
        if (const Start first = startOnce(c); !first.error.isEmpty()) {
            state.SkipWithError(first.error.toStdString().c_str());
            return;
        }
    }
    double peak = 0, own = 0, faults = 0;
    std::vector<double> cpu;
    for (auto _ : state) {
        const Start s = startOnce(c);
        if (!s.error.isEmpty()) {
            state.SkipWithError(s.error.toStdString().c_str());
            break;
        }
        state.SetIterationTime(s.seconds);
        peak = std::max(peak, s.peakMB);
        own = std::max(own, s.ownMB);
        faults = std::max(faults, s.faults);
        cpu.push_back(s.cpuSeconds * 1000);
    }
    // The program's own CPU time (the bench's CPU column is this waiting process's):
    // the median of the starts, less disturbed by a busy machine than the time.
    if (!cpu.empty()) {
        std::nth_element(cpu.begin(), cpu.begin() + cpu.size() / 2, cpu.end());
        state.counters["cpuMs"] = cpu[cpu.size() / 2];
    }
    state.counters["peakMB"] = peak;
    state.counters["ownMB"] = own;
    state.counters["faults"] = faults;
}

} // namespace

int main(int argc, char** argv) {
    // The programs inherit it: without a display they draw off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<char*> args(argv, argv + argc);
    const std::vector<int> sizes = bench::startSizes(args);
    int n = int(args.size());
    for (const int size : sizes) {
        const std::string s = std::to_string(size);
        for (auto* b :
             {benchmark::RegisterBenchmark(
                  ("ProgramAddressBookStart/" + s).c_str(),
                  [size](benchmark::State& st) { run(st, addressBook(size, false)); }),
              benchmark::RegisterBenchmark(
                  ("ProgramAddressBookSortedStart/" + s).c_str(),
                  [size](benchmark::State& st) { run(st, addressBook(size, true)); }),
              benchmark::RegisterBenchmark(("ProgramPlannerStart/" + s).c_str(),
                                           [size](benchmark::State& st) { run(st, planner(size, false)); }),
              benchmark::RegisterBenchmark(("ProgramPlannerNewDayStart/" + s).c_str(),
                                           [size](benchmark::State& st) { run(st, planner(size, true)); })})
            b->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&n, args.data());
    bench::TargetReporter reporter(
        bench::startTargets({"ProgramAddressBookStart", "ProgramAddressBookSortedStart",
                             "ProgramPlannerStart", "ProgramPlannerNewDayStart"},
                            sizes));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    root().remove();
    return 0;
}
