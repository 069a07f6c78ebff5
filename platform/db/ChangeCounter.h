#pragma once

#include <QtGlobal>

struct sqlite3_file;

namespace plat::db {

// The change counter in a database file's header, which every commit of a rollback journal
// raises: the look whether rows read earlier are still the file's. Where SQLite keeps the
// file in a memory map (a block's read maps it and checks its size), the counter is read
// there, which costs a read of memory and no call into the system; a look at every step of
// a walk then costs next to nothing. Without a map the file's size and header are asked of
// the system.
class ChangeCounter {
public:
    // The counter, or -1 where the header holds none (an empty file, a write-ahead log).
    static qint64 read(sqlite3_file* file);

    // Tests: the looks that asked the system since the program's start.
    static quint64 systemLooks();
};

} // namespace plat::db
