#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace bench {

// What one piece of work must reach: a time for its median run, or a ratio of one side of
// a pair to the other ("Work/layer" against "Work/direct").
struct Target {
    const char* work;
    double maxSeconds = 0; // 0: none
    double maxRatio = 0;   // 0: none
    const char* side = "layer";
    const char* base = "direct";
    const char* counter = nullptr; // a counter of the run that must stay under maxCounter
    double maxCounter = 0;
};

// The console report, then each pair's ratio and each target with whether it was reached,
// headed by the load average: on a shared machine the figures mean little without it.
// With repetitions the median stands for a run. Names are "Work" or "Work/side[/arg]".
class TargetReporter : public benchmark::ConsoleReporter {
public:
    explicit TargetReporter(std::vector<Target> targets) : targets_(std::move(targets)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // Memory a piece of work kept or grew by, shown beside its target.
    static void noteMegabytes(const std::string& work, double megabytes);

private:
    struct Times {
        double real = 0, cpu = 0; // seconds
    };
    std::vector<Target> targets_;
    std::map<std::string, std::map<std::string, Times>> times_; // work -> side ("" alone)
    std::map<std::string, std::map<std::string, double>> counters_;
};

// Whether the arguments hold the flag, which is taken out of them: a flag of the program's
// own that the benchmark library would refuse.
bool takeFlag(std::vector<char*>& args, const char* flag);

// The sizes a start-up benchmark runs: 1,000 and 100,000 entries, and 1,000,000 when the
// arguments hold --million (taken out of them). The runs are interleaved, so a busy
// machine slows each size alike.
std::vector<int> startSizes(std::vector<char*>& args);

// The targets of start-up works: 100,000 within 1.5x of 1,000; with a million, that
// ratio shown too.
std::vector<Target> startTargets(const std::vector<const char*>& works, const std::vector<int>& sizes);

// A work's name at a size: its own name at the size its targets hold for (usual), "work/rows"
// at another.
std::string sizedName(const char* work, int rows, int usual);

// The resident memory of this process.
double residentMegabytes();

// A size from /proc/self/status ("VmHWM:", "RssAnon:" ...) in megabytes; 0 when absent.
double statusMegabytes(const char* key);

// Drops the file from the page cache without root: its pages written back (fdatasync),
// then dropped (posix_fadvise DONTNEED), which the kernel does for clean pages nobody maps.
bool dropFromCache(const char* path);

// "load average 1.23 2.34 3.45" from /proc/loadavg.
std::string loadAverage();

} // namespace bench
