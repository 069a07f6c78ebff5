#include "platform/db/PageCache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sqlite3.h>
#include <sys/mman.h>
#include <utility>

namespace plat::db {

namespace {

constexpr std::size_t kLarge = std::size_t(2) << 20;
// A cache's first chunk, from the heap: the few pages of a small file hold no large page, and a
// cache opened and closed again (a short work's connection, temporary storage) reuses memory
// the heap has already faulted in. Below the size from which the heap maps memory of its own.
constexpr std::size_t kFirst = std::size_t(96) << 10;

constexpr std::size_t roundUp(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}

struct Chunk;

// A page's place: its buffer and SQLite's extra bytes, then this.
struct Page {
    sqlite3_pcache_page seen; // first: what SQLite holds is the page itself
    unsigned key;
    bool pinned;
    Page* next;    // in its hash chain, or among its chunk's free places
    Page* lruPrev; // among the unpinned, in the order they were unpinned
    Page* lruNext;
    Chunk* chunk; // where the place is
};

struct Chunk {
    std::size_t size = 0;
    bool mapped = false;
    Chunk* next = nullptr;
    Chunk* nextRoomy = nullptr; // among the chunks with free places
    Page* free = nullptr;       // its places left by dropped pages
    unsigned places = 0;        // carved or not
    unsigned used = 0;          // places holding a page
    bool holdsPinned = false;   // while the cache gives back chunks
    bool goes = false;
};
constexpr std::size_t kChunkHeader = roundUp(sizeof(Chunk), 64);

// Calls on one cache come from its connection alone, one at a time: nothing here is shared.
struct Cache {
    std::size_t pageSize = 0;
    std::size_t extraSize = 0;
    std::size_t slot = 0;
    bool purgeable = false;
    unsigned most = 0;     // pages kept at most, the connection's cache size
    unsigned pinLimit = 0; // beyond this many pinned, a cheap fetch fails: SQLite writes some out
    unsigned pages = 0;
    unsigned unpinned = 0;
    Page** buckets = nullptr;
    unsigned bucketCount = 0; // a power of two
    Page lru{}; // anchor: lruNext is the least recently unpinned page, lruPrev the most recently
    Chunk* chunks = nullptr;
    Chunk* roomy = nullptr;   // those with free places
    std::size_t places = 0;   // of all chunks
    Chunk* carving = nullptr; // the newest chunk, while not all of it is carved
    char* carve = nullptr;
    char* carveEnd = nullptr;
};

Cache* of(sqlite3_pcache* p) {
    return reinterpret_cast<Cache*>(p);
}
Page* of(sqlite3_pcache_page* p) {
    return reinterpret_cast<Page*>(p);
}

Chunk* newChunk(bool large) {
    if (!large) {
        void* at = std::malloc(kFirst);
        return at ? new (at) Chunk{kFirst} : nullptr;
    }
    // A large page needs a range aligned to its size: map twice as much, keep the aligned part.
    void* at = mmap(nullptr, 2 * kLarge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED)
        return nullptr;
    auto* begin = static_cast<char*>(at);
    const auto from = reinterpret_cast<std::uintptr_t>(at);
    char* aligned = begin + (roundUp(from, kLarge) - from);
    if (aligned > begin)
        munmap(begin, std::size_t(aligned - begin));
    if (begin + 2 * kLarge > aligned + kLarge)
        munmap(aligned + kLarge, std::size_t(begin + 2 * kLarge - (aligned + kLarge)));
    madvise(aligned, kLarge, MADV_HUGEPAGE);
    return new (aligned) Chunk{kLarge, true};
}

Page* takePlace(Cache& c) {
    if (Chunk* k = c.roomy) {
        Page* p = k->free;
        k->free = p->next;
        if (!k->free)
            c.roomy = k->nextRoomy;
        ++k->used;
        return p;
    }
    if (std::size_t(c.carveEnd - c.carve) < c.slot) {
        const bool large = c.chunks != nullptr || kChunkHeader + c.slot > kFirst;
        Chunk* chunk = newChunk(large);
        if (!chunk)
            return nullptr;
        chunk->places = unsigned((chunk->size - kChunkHeader) / c.slot);
        chunk->next = std::exchange(c.chunks, chunk);
        c.places += chunk->places;
        c.carving = chunk;
        c.carve = reinterpret_cast<char*>(chunk) + kChunkHeader;
        c.carveEnd = reinterpret_cast<char*>(chunk) + chunk->size;
    }
    char* at = std::exchange(c.carve, c.carve + c.slot);
    auto* p = new (at + c.pageSize + c.extraSize) Page{};
    p->seen.pBuf = at;
    p->seen.pExtra = at + c.pageSize;
    p->chunk = c.carving;
    ++c.carving->used;
    return p;
}

// Unlinks `from` from the list starting at `head`, linked by `link`.
void unlinkChunk(Chunk** head, Chunk* Chunk::*link, Chunk* from) {
    while (*head != from)
        head = &((*head)->*link);
    *head = from->*link;
}

// The chunk goes back to the system (or the heap): no page is left in it.
void release(Cache& c, Chunk* k) {
    unlinkChunk(&c.chunks, &Chunk::next, k);
    if (k->free)
        unlinkChunk(&c.roomy, &Chunk::nextRoomy, k);
    if (c.carving == k) {
        c.carving = nullptr;
        c.carve = c.carveEnd = nullptr;
    }
    c.places -= k->places;
    if (k->mapped)
        munmap(k, k->size);
    else
        std::free(k);
}

// A chunk emptied goes back as soon as the cache's other chunks hold its bound: what a
// lowered bound no longer lets the cache hold is the system's again.
bool spare(const Cache& c, const Chunk& k) {
    return c.purgeable && c.places - k.places >= c.most;
}

void givePlace(Cache& c, Page* p) {
    Chunk* k = p->chunk;
    if (!k->free)
        k->nextRoomy = std::exchange(c.roomy, k);
    p->next = std::exchange(k->free, p);
    if (--k->used == 0 && spare(c, *k))
        release(c, k);
}

void releaseChunks(Cache& c) {
    while (c.chunks)
        release(c, c.chunks);
}

Page** bucketOf(Cache& c, unsigned key) {
    return &c.buckets[key & (c.bucketCount - 1)];
}

Page* find(Cache& c, unsigned key) {
    if (c.bucketCount == 0)
        return nullptr;
    Page* p = *bucketOf(c, key);
    while (p && p->key != key)
        p = p->next;
    return p;
}

void hash(Cache& c, Page* p) {
    p->next = std::exchange(*bucketOf(c, p->key), p);
}

void unhash(Cache& c, Page* p) {
    Page** at = bucketOf(c, p->key);
    while (*at != p)
        at = &(*at)->next;
    *at = p->next;
}

// Room in the hash for one page more; false when there is none to be had.
bool roomInHash(Cache& c) {
    if (c.pages < c.bucketCount)
        return true;
    const unsigned count = std::max(256u, c.bucketCount * 2);
    auto** buckets = static_cast<Page**>(std::calloc(count, sizeof(Page*)));
    if (!buckets)
        return c.bucketCount > 0;
    Page** old = std::exchange(c.buckets, buckets);
    const unsigned oldCount = std::exchange(c.bucketCount, count);
    for (unsigned i = 0; i < oldCount; ++i)
        for (Page* p = old[i]; p;) {
            Page* next = p->next;
            hash(c, p);
            p = next;
        }
    std::free(old);
    return true;
}

void unlinkUnpinned(Cache& c, Page* p) {
    p->lruNext->lruPrev = p->lruPrev;
    p->lruPrev->lruNext = p->lruNext;
    --c.unpinned;
}

// Takes the page out of the cache; its place is the caller's.
void forget(Cache& c, Page* p) {
    unhash(c, p);
    if (!p->pinned)
        unlinkUnpinned(c, p);
    --c.pages;
}

// Takes the least recently used unpinned page out of the cache, for its place.
Page* evictOldest(Cache& c) {
    Page* p = c.lru.lruNext;
    forget(c, p);
    return p;
}

void drop(Cache& c, Page* p) {
    forget(c, p);
    givePlace(c, p);
}

void keepAtMost(Cache& c, unsigned most) {
    while (c.pages > most && c.unpinned > 0)
        givePlace(c, evictOldest(c));
}

// Gives back the chunks beyond room for `keep` pages. SQLite holds on to a pinned page where
// it is, and its extra bytes point into the page: no page moves. Instead the emptiest chunks
// without a pinned page go, the few pages left in them dropped, while the rest have room for
// `keep` pages.
void giveBack(Cache& c, std::size_t keep) {
    for (Chunk* k = c.chunks; k; k = k->next)
        k->holdsPinned = k->goes = false;
    for (unsigned i = 0; i < c.bucketCount; ++i)
        for (Page* p = c.buckets[i]; p; p = p->next)
            if (p->pinned)
                p->chunk->holdsPinned = true;
    std::size_t kept = c.places;
    for (;;) {
        Chunk* emptiest = nullptr;
        for (Chunk* k = c.chunks; k; k = k->next)
            if (!k->holdsPinned && !k->goes && kept - k->places >= keep &&
                (!emptiest || k->used < emptiest->used))
                emptiest = k;
        if (!emptiest)
            break;
        emptiest->goes = true;
        kept -= emptiest->places;
    }
    if (kept == c.places)
        return;
    for (Page* p = c.lru.lruNext; p != &c.lru;) {
        Page* next = p->lruNext;
        if (p->chunk->goes) {
            forget(c, p);
            --p->chunk->used;
        }
        p = next;
    }
    for (Chunk* k = c.chunks; k;) {
        Chunk* next = k->next;
        if (k->goes)
            release(c, k);
        k = next;
    }
}

int init(void*) {
    return SQLITE_OK;
}

sqlite3_pcache* create(int pageSize, int extraSize, int purgeable) {
    auto* c = new (std::nothrow) Cache;
    if (!c)
        return nullptr;
    c->pageSize = std::size_t(pageSize);
    c->extraSize = roundUp(std::size_t(extraSize), 8);
    c->slot = c->pageSize + c->extraSize + roundUp(sizeof(Page), 8);
    c->purgeable = purgeable != 0;
    c->lru.lruPrev = c->lru.lruNext = &c->lru;
    return reinterpret_cast<sqlite3_pcache*>(c);
}

void cachesize(sqlite3_pcache* pc, int most) {
    Cache& c = *of(pc);
    if (!c.purgeable)
        return;
    const unsigned was = std::exchange(c.most, unsigned(std::max(most, 0)));
    c.pinLimit = unsigned(std::uint64_t(c.most) * 9 / 10);
    keepAtMost(c, c.most);
    if (c.most < was)
        giveBack(c, c.most);
}

int pagecount(sqlite3_pcache* pc) {
    return int(of(pc)->pages);
}

sqlite3_pcache_page* fetch(sqlite3_pcache* pc, unsigned key, int createFlag) {
    Cache& c = *of(pc);
    if (Page* p = find(c, key)) {
        if (!p->pinned) {
            unlinkUnpinned(c, p);
            p->pinned = true;
        }
        return &p->seen;
    }
    if (createFlag == 0)
        return nullptr;
    // Nearly all pinned (written, not yet on disk): SQLite writes some out before it asks again.
    if (createFlag == 1 && c.purgeable && c.pages - c.unpinned >= c.pinLimit)
        return nullptr;
    if (!roomInHash(c))
        return nullptr;
    Page* p = c.purgeable && c.unpinned > 0 && c.pages >= c.most ? evictOldest(c) : takePlace(c);
    if (!p && c.unpinned > 0)
        p = evictOldest(c);
    if (!p)
        return nullptr;
    p->key = key;
    p->pinned = true;
    hash(c, p);
    ++c.pages;
    // SQLite tells a page new to it by its extra bytes cleared.
    std::memset(p->seen.pExtra, 0, c.extraSize);
    return &p->seen;
}

void unpin(sqlite3_pcache* pc, sqlite3_pcache_page* page, int discard) {
    Cache& c = *of(pc);
    Page* p = of(page);
    if (discard || !c.purgeable || c.pages > c.most) {
        drop(c, p);
        return;
    }
    p->pinned = false;
    p->lruNext = &c.lru;
    p->lruPrev = c.lru.lruPrev;
    c.lru.lruPrev->lruNext = p;
    c.lru.lruPrev = p;
    ++c.unpinned;
}

void rekey(sqlite3_pcache* pc, sqlite3_pcache_page* page, unsigned, unsigned newKey) {
    Cache& c = *of(pc);
    Page* p = of(page);
    unhash(c, p);
    if (Page* other = find(c, newKey))
        drop(c, other);
    p->key = newKey;
    hash(c, p);
}

void truncate(sqlite3_pcache* pc, unsigned limit) {
    Cache& c = *of(pc);
    for (unsigned i = 0; i < c.bucketCount; ++i)
        for (Page** at = &c.buckets[i]; *at;) {
            Page* p = *at;
            if (p->key < limit) {
                at = &p->next;
                continue;
            }
            *at = p->next;
            if (!p->pinned)
                unlinkUnpinned(c, p);
            --c.pages;
            givePlace(c, p);
        }
}

void destroy(sqlite3_pcache* pc) {
    Cache* c = of(pc);
    releaseChunks(*c);
    std::free(c->buckets);
    delete c;
}

void shrink(sqlite3_pcache* pc) {
    Cache& c = *of(pc);
    keepAtMost(c, 0);
    giveBack(c, 0);
}

} // namespace

void PageCache::install() {
    static const sqlite3_pcache_methods2 methods = {
        1,     nullptr, init,  nullptr,  create,  cachesize, pagecount,
        fetch, unpin,   rekey, truncate, destroy, shrink,
    };
    sqlite3_config(SQLITE_CONFIG_PCACHE2, &methods);
}

} // namespace plat::db
