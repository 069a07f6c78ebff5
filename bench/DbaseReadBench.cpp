// The dBase reader against a plain C reader of the same table (every field of every
// live row copied out as trimmed text, as a command-line dBase viewer does), both on a
// warm file of 100,000 rows. Prints reader/plain ratios at the end (target: at most 2x).
#include "DbfGenerator.h"
#include "TargetReporter.h"

#include "platform/db/foreign/DbfTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kRows = 100000;

struct Shared {
    QTemporaryDir dir;
    QString path;
};

Shared& shared() {
    static Shared* s = [] {
        auto* s = new Shared;
        s->path = s->dir.filePath("adressen.dbf");
        if (!bench::generateDbfTable(s->path, kRows)) {
            std::fprintf(stderr, "could not generate the dBase table\n");
            std::exit(1);
        }
        return s;
    }();
    return *s;
}

unsigned le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
unsigned long le32(const unsigned char* p) {
    return le16(p) | (static_cast<unsigned long>(le16(p + 2)) << 16);
}

// What a plain C program does: read the file, walk the field descriptors, copy each
// field's trimmed bytes into a string of its own.
long plainRead(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return -1;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    auto* buf = static_cast<unsigned char*>(std::malloc(size_t(size)));
    if (std::fread(buf, 1, size_t(size), f) != size_t(size)) {
        std::fclose(f);
        std::free(buf);
        return -1;
    }
    std::fclose(f);
    const unsigned long count = le32(buf + 4);
    const unsigned headerLength = le16(buf + 8), recordLength = le16(buf + 10);
    std::vector<int> offsets, lengths;
    int offset = 1;
    for (unsigned pos = 32; pos + 32 <= headerLength && buf[pos] != 0x0D; pos += 32) {
        offsets.push_back(offset);
        lengths.push_back(buf[pos + 16]);
        offset += buf[pos + 16];
    }
    std::vector<char*> fields;
    fields.reserve(size_t(count) * offsets.size());
    for (unsigned long r = 0; r < count; ++r) {
        const unsigned char* rec = buf + headerLength + r * recordLength;
        if (rec[0] == '*')
            continue;
        for (size_t i = 0; i < offsets.size(); ++i) {
            const char* p = reinterpret_cast<const char*>(rec + offsets[i]);
            int n = lengths[i];
            while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
                --n;
            char* s = static_cast<char*>(std::malloc(size_t(n) + 1));
            std::memcpy(s, p, size_t(n));
            s[n] = '\0';
            fields.push_back(s);
        }
    }
    const long n = long(fields.size());
    for (char* s : fields)
        std::free(s);
    std::free(buf);
    return n;
}

void readerRead(benchmark::State& state) {
    for (auto _ : state) {
        plat::db::DbfTable t;
        if (!t.open(shared().path)) {
            state.SkipWithError("open failed");
            return;
        }
        auto rows = t.readRows();
        benchmark::DoNotOptimize(rows);
    }
}

void plainCRead(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(shared().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead(path.constData()));
}

} // namespace

int main(int argc, char** argv) {
    shared();
    // Both sides run warm, several times; the median stands for each.
    const struct {
        const char* name;
        void (*fn)(benchmark::State&);
    } benches[] = {{"DbaseRead/reader", readerRead}, {"DbaseRead/plainC", plainCRead}};
    for (const auto& b : benches)
        benchmark::RegisterBenchmark(b.name, b.fn)
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(0.3)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    bench::TargetReporter reporter(
        {{.work = "DbaseRead", .maxRatio = 2, .side = "reader", .base = "plainC"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    shared().dir.remove(); // the generated files go with the run
    return 0;
}
