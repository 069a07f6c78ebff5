#pragma once

namespace plat::db {

// SQLite's page cache for every connection of the process, with the bounds and the order of
// eviction of SQLite's own, but memory taken only as pages fill it and given back when the
// cache's bound is lowered or the cache closes (its file's connection closes).
//
// A cache's pages come from chunks of its own: the first small, from the heap, the rest 2 MiB
// given to the kernel's large pages, so a first walk through a wide cache faults 2 MiB at a time
// instead of each 4 KiB page of fresh heap on its own. A page dropped leaves its place to the
// next one of the same cache. A chunk goes back, a large one to the system, with the cache, or
// once the cache's other chunks have room for its bound: emptied, or emptied on purpose when
// the bound is lowered.
class PageCache {
public:
    // Before SQLite's first initialisation (FileLayer::install); afterwards SQLite keeps its
    // own cache.
    static void install();
};

} // namespace plat::db
