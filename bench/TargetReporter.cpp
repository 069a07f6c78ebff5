/*
 * Collects benchmark results while the console reporter prints them and, at the end, judges them
 * against a list of targets. ReportRuns splits each run name into work and side and stores seconds
 * and counters under them; Finalize looks the targets up there, so it has to follow the runs.
 * Memory figures arrive separately through a shared map that noteMegabytes fills. The remaining
 * functions prepare arguments, names and targets, and read memory and load figures from /proc.
 */
#include "TargetReporter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace bench {

namespace {

// Built on first use and shared by the whole process, so a figure can be noted before a reporter
// exists.
std::map<std::string, double>& megabytes() {
    static std::map<std::string, double> m;
    return m;
}

} // namespace

void TargetReporter::noteMegabytes(const std::string& work, double mb) {
    megabytes()[work] = mb;
}

void TargetReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
        if (r.error_occurred)
            continue;
        // Mean, deviation and the other aggregates would overwrite the median, since a later run
        // replaces an earlier one under the same key.
        if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median")
            continue;
        const std::string name = r.benchmark_name();
        const auto slash = name.find('/');
        std::string side;
        // "Open/layer/64" and "Open/layer_median" both give the side "layer", so the median
        // replaces the repetitions reported before it. A side name can therefore hold neither "/"
        // nor "_".
        if (slash != std::string::npos) {
            side = name.substr(slash + 1);
            side = side.substr(0, side.find_first_of("/_"));
        }
        // The adjusted times are in the run's own unit; dividing by the units per second gives
        // seconds: 2.5 ms / 1000 = 0.0025.
        const double unit = benchmark::GetTimeUnitMultiplier(r.time_unit);
        times_[name.substr(0, slash)][side] = {r.GetAdjustedRealTime() / unit, r.GetAdjustedCPUTime() / unit};
        for (const auto& [counter, value] : r.counters)
            counters_[name.substr(0, slash)][counter] = value.value;
    }
}

void TargetReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%s\n", loadAverage().c_str());
    bool header = false;
    for (const Target& t : targets_) {
        const auto it = times_.find(t.work);
        // The at() calls below throw on a missing side, so both must have been measured.
        if (t.maxRatio <= 0 || it == times_.end() || !it->second.count(t.side) || !it->second.count(t.base))
            continue;
        if (!header)
            std::printf("\n%-22s %12s %12s %7s %12s %12s %7s\n", "pair", "side real", "base real", "ratio",
                        "side cpu", "base cpu", "ratio");
        header = true;
        const Times& a = it->second.at(t.side);
        const Times& b = it->second.at(t.base);
        std::printf("%-22s %9.3f ms %9.3f ms %6.2fx %9.3f ms %9.3f ms %6.2fx\n", t.work, a.real * 1e3,
                    b.real * 1e3, a.real / b.real, a.cpu * 1e3, b.cpu * 1e3, a.cpu / b.cpu);
    }
    std::printf("\n%-26s %-18s %-26s %-8s %s\n", "work", "target", "measured", "reached", "memory");
    // One target gives up to three rows, for its ratio, its time and its counter. A work without a
    // stored run gives none.
    for (const Target& t : targets_) {
        const auto it = times_.find(t.work);
        if (it == times_.end())
            continue;
        const auto& sides = it->second;
        const std::string mem =
            megabytes().count(t.work) ? std::to_string(int(megabytes()[t.work] + 0.5)) + " MB" : "";
        if (t.maxRatio > 0 && sides.count(t.side) && sides.count(t.base)) {
            // 3 s against 2 s gives 1.50x, which still reaches a limit of 1.5; time and counter
            // limits must be undercut.
            const double ratio = sides.at(t.side).real / sides.at(t.base).real;
            char target[32], measured[48];
            std::snprintf(target, sizeof target, "ratio <= %.2fx", t.maxRatio);
            std::snprintf(measured, sizeof measured, "%.2fx", ratio);
            std::printf("%-26s %-18s %-26s %-8s %s\n", t.work, target, measured,
                        ratio <= t.maxRatio ? "yes" : "NO", mem.c_str());
        }
        // A target without any limit still gets a time row, with "-" as target and nothing under
        // "reached".
        if (t.maxSeconds > 0 || (t.maxRatio <= 0 && !t.counter)) {
            // A pair's target time is its first side's; runs with arguments answer with the
            // slowest.
            double s = 0, cpu = 0;
            if (sides.count(t.side)) {
                s = sides.at(t.side).real;
                cpu = sides.at(t.side).cpu;
            } else {
                // The two maxima are taken separately, so real and CPU time may come from
                // different runs.
                for (const auto& [name, times] : sides) {
                    s = std::max(s, times.real);
                    cpu = std::max(cpu, times.cpu);
                }
            }
            char target[32], measured[48];
            if (t.maxSeconds > 0)
                std::snprintf(target, sizeof target, "under %g s", t.maxSeconds);
            else
                std::snprintf(target, sizeof target, "-");
            // CPU time beside it: on a busy machine the real time waits for the others.
            std::snprintf(measured, sizeof measured, "%.3f s (cpu %.3f s)", s, cpu);
            std::printf("%-26s %-18s %-26s %-8s %s\n", t.work, target, measured,
                        t.maxSeconds <= 0 ? "" : (s < t.maxSeconds ? "yes" : "NO"), mem.c_str());
        }
        // Checked first, because reading a missing counter through [] would create it as 0.
        if (t.counter && counters_[t.work].count(t.counter)) {
            const double v = counters_[t.work][t.counter];
            char target[32], measured[48];
            std::snprintf(target, sizeof target, "%s < %g", t.counter, t.maxCounter);
            std::snprintf(measured, sizeof measured, "%.2f", v);
            std::printf("%-26s %-18s %-26s %-8s %s\n", t.work, target, measured,
                        v < t.maxCounter ? "yes" : "NO", mem.c_str());
        }
    }
}

bool dropFromCache(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Dirty pages survive DONTNEED, hence the sync first. Length 0 reaches to the end of the file;
    // true means the kernel accepted both calls, not that every page has gone.
    const bool ok = ::fdatasync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return ok;
}

std::string sizedName(const char* work, int rows, int usual) {
    return rows == usual ? std::string(work) : std::string(work) + "/" + std::to_string(rows);
}

// Removes every occurrence and keeps the order of the rest. No entry may be null, as strcmp reads
// each one.
bool takeFlag(std::vector<char*>& args, const char* flag) {
    const auto given = [flag](const char* a) { return std::strcmp(a, flag) == 0; };
    const auto end = std::remove_if(args.begin(), args.end(), given);
    const bool found = end != args.end();
    args.erase(end, args.end());
    return found;
}

std::vector<int> startSizes(std::vector<char*>& args) {
    const bool million = takeFlag(args, "--million");
    // Static because args keeps a pointer to it after the return.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    // Goes behind the program name, so args must hold at least that.
    args.insert(args.begin() + 1, interleave);
    if (million)
        return {1000, 100000, 1000000};
    return {1000, 100000};
}

// The sides are the sizes as text, matching run names such as "Open/100000"; sizes must not be
// empty.
std::vector<Target> startTargets(const std::vector<const char*>& works, const std::vector<int>& sizes) {
    std::vector<Target> targets;
    for (const char* work : works) {
        targets.push_back({.work = work, .maxRatio = 1.5, .side = "100000", .base = "1000"});
        if (sizes.back() == 1000000)
            targets.push_back({.work = work, .maxRatio = 0, .side = "1000000", .base = "1000"});
    }
    return targets;
}

double residentMegabytes() {
    std::ifstream f("/proc/self/statm");
    double size = 0, resident = 0;
    if (!(f >> size >> resident))
        return 0;
    // statm counts pages: 25600 resident pages of 4096 bytes are 100 MB.
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The key includes the colon, and the kernel gives kB: "VmHWM: 20480 kB" returns 20.
double statusMegabytes(const char* key) {
    std::ifstream f("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(f, line))
        if (line.compare(0, n, key) == 0)
            return std::atof(line.c_str() + n) / 1024.0;
    return 0;
}

std::string loadAverage() {
    std::ifstream f("/proc/loadavg");
    std::string one, five, fifteen;
    f >> one >> five >> fifteen;
    return "load average " + one + " " + five + " " + fifteen;
}

} // namespace bench
