// The dBase reader against plain C readers of the same table, all on a warm file of
// 100,000 rows (code page 1252). Every side reads the file in blocks of 64 KiB of whole
// records and hands over every field of every live row:
// - reader: the project's reader, row by row (DbfTable::nextRow, field): texts without
//   their trailing blanks decoded from the code page into its reused buffer, numbers,
//   dates and logicals parsed from the bytes;
// - oneBuffer: plain C, each row's fields without their trailing blanks turned through a
//   code page table into UTF-16 text in one line buffer that the next row reuses;
// - plainC: the same, each field's text in a string of its own (a malloc per field);
// - wholeTable: the project's reader giving the whole table at once (readRows), a value
//   per field, for what that costs beside the row by row reading.
// Memory: the most the heap held beyond its size before, during one read of each side.
// Prints the reader/plain ratios at the end (target: at most 2x of oneBuffer, in time and
// in memory).
#include "DbfGenerator.h"
#include "TargetReporter.h"

#include "platform/db/foreign/DbfTable.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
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

// The heap in use, counted for the memory pass: every allocation of the process goes
// through these while the bench runs.
std::atomic<bool> counting{false};
std::atomic<long long> heapInUse{0}, heapPeak{0};

void noteHeap(long long change) {
    if (!counting.load(std::memory_order_relaxed))
        return;
    const long long now = heapInUse.fetch_add(change, std::memory_order_relaxed) + change;
    long long peak = heapPeak.load(std::memory_order_relaxed);
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

unsigned le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
unsigned long le32(const unsigned char* p) {
    return le16(p) | (static_cast<unsigned long>(le16(p + 2)) << 16);
}

constexpr size_t kBlockBytes = 64 * 1024;

// The UTF-16 character of each byte of code page 1252, as a C reader carries it.
const char16_t* codePageTable() {
    static char16_t table[256];
    static const bool made = [] {
        QStringDecoder d("windows-1252", QStringConverter::Flag::Stateless);
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            const QString one = d.decode(QByteArrayView(&c, 1));
            table[b] = one.size() == 1 ? one.front().unicode() : 0xFFFD;
        }
        return true;
    }();
    (void)made;
    return table;
}

// What every plain C reader does: the header and field descriptors first, then blocks of
// whole records; start(record length) is told the size of a record, each live row's
// fields go without trailing blanks to field(bytes, length), and row() follows them.
template <class Start, class Field, class Row>
bool walkTable(const char* path, Start start, Field field, Row row) {
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    unsigned char head[32];
    if (std::fread(head, 1, 32, f) != 32) {
        std::fclose(f);
        return false;
    }
    const unsigned long count = le32(head + 4);
    const unsigned headerLength = le16(head + 8), recordLength = le16(head + 10);
    std::vector<unsigned char> descriptors(headerLength - 32);
    if (std::fread(descriptors.data(), 1, descriptors.size(), f) != descriptors.size()) {
        std::fclose(f);
        return false;
    }
    std::vector<int> offsets, lengths;
    int offset = 1;
    for (unsigned pos = 0; pos + 32 <= descriptors.size() && descriptors[pos] != 0x0D; pos += 32) {
        offsets.push_back(offset);
        lengths.push_back(descriptors[pos + 16]);
        offset += descriptors[pos + 16];
    }
    start(recordLength);
    const size_t perBlock = std::max<size_t>(1, kBlockBytes / recordLength);
    auto* block = static_cast<unsigned char*>(std::malloc(perBlock * recordLength));
    std::setvbuf(f, nullptr, _IONBF, 0); // the blocks are the buffer
    for (unsigned long r = 0; r < count;) {
        const size_t got = std::fread(block, recordLength, std::min<size_t>(perBlock, count - r), f);
        if (got == 0)
            break;
        for (size_t k = 0; k < got; ++k) {
            const unsigned char* rec = block + k * recordLength;
            if (rec[0] == '*')
                continue;
            for (size_t i = 0; i < offsets.size(); ++i) {
                const unsigned char* p = rec + offsets[i];
                int n = lengths[i];
                while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
                    --n;
                field(p, n);
            }
            row();
        }
        r += got;
    }
    std::free(block);
    std::fclose(f);
    return true;
}

// Each field's text in a string of its own.
long plainRead(const char* path) {
    const char16_t* table = codePageTable();
    std::vector<char16_t*> fields;
    const bool read = walkTable(
        path, [](unsigned) {},
        [&fields, table](const unsigned char* p, int n) {
            auto* s = static_cast<char16_t*>(std::malloc((size_t(n) + 1) * sizeof(char16_t)));
            for (int i = 0; i < n; ++i)
                s[i] = table[p[i]];
            s[n] = 0;
            fields.push_back(s);
        },
        [&fields] {
            benchmark::DoNotOptimize(fields.data());
            for (char16_t* s : fields)
                std::free(s);
            fields.clear();
        });
    return read ? 1 : -1;
}

// Without a string per field: each row's fields as text in one line buffer that the next
// row reuses (a record's fields never make more characters than it has bytes).
long plainReadOneBuffer(const char* path) {
    const char16_t* table = codePageTable();
    std::vector<char16_t> line;
    char16_t* out = nullptr;
    long total = 0;
    const bool read = walkTable(
        path,
        [&](unsigned recordLength) {
            line.resize(recordLength);
            out = line.data();
        },
        [&out, table](const unsigned char* p, int n) {
            for (int i = 0; i < n; ++i)
                *out++ = table[p[i]];
            *out++ = 0;
        },
        [&] {
            total += long(out - line.data());
            benchmark::DoNotOptimize(line.data());
            out = line.data();
        });
    return read ? total : -1;
}

// Every field of every row as a caller gets it.
long readerRead(const QString& path) {
    plat::db::DbfTable t;
    if (!t.open(path))
        return -1;
    const int columns = int(t.columns().size());
    long rows = 0;
    while (t.nextRow()) {
        for (int c = 0; c < columns; ++c) {
            plat::db::DbfTable::Field f = t.field(c);
            benchmark::DoNotOptimize(f);
        }
        ++rows;
    }
    return rows;
}

void readerSide(benchmark::State& state) {
    for (auto _ : state)
        if (readerRead(shared().path) < 0) {
            state.SkipWithError("open failed");
            return;
        }
}

long wholeTableRead(const QString& path) {
    plat::db::DbfTable t;
    if (!t.open(path))
        return -1;
    const auto rows = t.readRows();
    return rows ? long(rows->size()) : -1;
}

void wholeTableSide(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(wholeTableRead(shared().path));
}

void plainCSide(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(shared().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead(path.constData()));
}

void oneBufferSide(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(shared().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(plainReadOneBuffer(path.constData()));
}

// The most the heap held beyond its size before, during one read.
template <class Read> double peakKilobytes(Read read) {
    heapInUse = 0;
    heapPeak = 0;
    counting = true;
    read();
    counting = false;
    return double(heapPeak.load()) / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    shared();
    // Both sides run warm, several times; the median stands for each.
    const struct {
        const char* name;
        void (*fn)(benchmark::State&);
    } benches[] = {{"DbaseRead/reader", readerSide},
                   {"DbaseRead/wholeTable", wholeTableSide},
                   {"DbaseRead/plainC", plainCSide},
                   {"DbaseRead/oneBuffer", oneBufferSide}};
    for (const auto& b : benches)
        benchmark::RegisterBenchmark(b.name, b.fn)
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(0.3)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    // The sides' repetitions interleaved, so a change of the machine's load meets them all.
    std::vector<char*> args(argv, argv + argc);
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleaved);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    // The reader against the C reader without a string per field (the other one's time
    // shows in the list above).
    bench::TargetReporter reporter(
        {{.work = "DbaseRead", .maxRatio = 2, .side = "reader", .base = "oneBuffer"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Memory, after the times so the counting costs them nothing.
    const QByteArray path = QFile::encodeName(shared().path);
    const double reader = peakKilobytes([] { readerRead(shared().path); });
    const double oneBuffer = peakKilobytes([&] { plainReadOneBuffer(path.constData()); });
    const double plain = peakKilobytes([&] { plainRead(path.constData()); });
    const double whole = peakKilobytes([] { wholeTableRead(shared().path); });
    std::printf("\nheap peak during a read: reader %.0f KiB, oneBuffer %.0f KiB, plainC %.0f KiB, wholeTable "
                "%.0f KiB\n",
                reader, oneBuffer, plain, whole);
    std::printf("%-26s %-18s %-26s %s\n", "DbaseRead memory", "ratio <= 2.00x",
                (std::to_string(reader / oneBuffer).substr(0, 4) + "x").c_str(),
                reader <= 2 * oneBuffer ? "yes" : "NO");
    shared().dir.remove(); // the generated files go with the run
    return 0;
}

// Every allocation of the process passes here, so the memory pass sees the heap it uses.
extern "C" {
void* __libc_malloc(size_t size);
void __libc_free(void* p);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) noexcept {
    void* p = __libc_malloc(size);
    if (p)
        noteHeap((long long)(malloc_usable_size(p)));
    return p;
}
void free(void* p) noexcept {
    if (p)
        noteHeap(-(long long)(malloc_usable_size(p)));
    __libc_free(p);
}
void* calloc(size_t n, size_t size) noexcept {
    void* p = __libc_calloc(n, size);
    if (p)
        noteHeap((long long)(malloc_usable_size(p)));
    return p;
}
void* realloc(void* old, size_t size) noexcept {
    const long long before = old ? (long long)(malloc_usable_size(old)) : 0;
    void* p = __libc_realloc(old, size);
    if (p)
        noteHeap((long long)(malloc_usable_size(p)) - before);
    else if (size == 0)
        noteHeap(-before);
    return p;
}
void* memalign(size_t alignment, size_t size) noexcept {
    void* p = __libc_memalign(alignment, size);
    if (p)
        noteHeap((long long)(malloc_usable_size(p)));
    return p;
}
void* aligned_alloc(size_t alignment, size_t size) noexcept {
    return memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    void* p = memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
}
