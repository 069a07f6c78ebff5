// The dBase reader against plain C readers of the same table (every field of every live
// row copied out as trimmed text, as a command-line dBase viewer does: into one reused
// line buffer, and for comparison into a string of its own per field), all on a warm file
// of 100,000 rows. Prints the reader/plain ratios at the end (target: at most 2x of the
// reader without a string per field).
#include "DbfGenerator.h"
#include "TargetReporter.h"

#include "platform/db/foreign/DbfTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

// What every plain C reader does: read the file whole and walk the field descriptors;
// then each live row's fields go trimmed to field(bytes, length), and row() follows them.
template <class Field, class Row> bool walkTable(const char* path, Field field, Row row) {
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    auto* buf = static_cast<unsigned char*>(std::malloc(size_t(size)));
    if (std::fread(buf, 1, size_t(size), f) != size_t(size)) {
        std::fclose(f);
        std::free(buf);
        return false;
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
    for (unsigned long r = 0; r < count; ++r) {
        const unsigned char* rec = buf + headerLength + r * recordLength;
        if (rec[0] == '*')
            continue;
        for (size_t i = 0; i < offsets.size(); ++i) {
            const char* p = reinterpret_cast<const char*>(rec + offsets[i]);
            int n = lengths[i];
            while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
                --n;
            field(p, n);
        }
        row();
    }
    std::free(buf);
    return true;
}

// Each field's trimmed bytes copied into a string of its own.
long plainRead(const char* path) {
    std::vector<char*> fields;
    const bool read = walkTable(
        path,
        [&fields](const char* p, int n) {
            char* s = static_cast<char*>(std::malloc(size_t(n) + 1));
            std::memcpy(s, p, size_t(n));
            s[n] = '\0';
            fields.push_back(s);
        },
        [] {});
    const long n = long(fields.size());
    for (char* s : fields)
        std::free(s);
    return read ? n : -1;
}

// Without a string per field: each row's trimmed fields copied into one line buffer that
// the next row reuses.
long plainReadOneBuffer(const char* path) {
    std::string line;
    long total = 0;
    const bool read = walkTable(
        path,
        [&line](const char* p, int n) {
            line.append(p, size_t(n));
            line += '\0';
        },
        [&] {
            total += long(line.size());
            benchmark::DoNotOptimize(line.data());
            line.clear();
        });
    return read ? total : -1;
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

void plainCOneBufferRead(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(shared().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(plainReadOneBuffer(path.constData()));
}

} // namespace

int main(int argc, char** argv) {
    shared();
    // Both sides run warm, several times; the median stands for each.
    const struct {
        const char* name;
        void (*fn)(benchmark::State&);
    } benches[] = {{"DbaseRead/reader", readerRead},
                   {"DbaseRead/plainC", plainCRead},
                   {"DbaseRead/oneBuffer", plainCOneBufferRead}};
    for (const auto& b : benches)
        benchmark::RegisterBenchmark(b.name, b.fn)
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(0.3)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    // The reader against the C reader without a string per field (the other one's time
    // shows in the list above).
    bench::TargetReporter reporter(
        {{.work = "DbaseRead", .maxRatio = 2, .side = "reader", .base = "oneBuffer"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    shared().dir.remove(); // the generated files go with the run
    return 0;
}
