#pragma once

#include "platform/db/Database.h"
#include "platform/db/foreign/ForeignLoader.h"

#include <QString>
#include <functional>

namespace fennick {

// Runs the helper program fennick-mdb, which reads a table of a legacy .mdb file into a
// new database file, under a time and a memory limit. A file that makes the reader
// library loop or eat memory then ends in a message, and the import tool stays usable.
class MdbHelper {
public:
    struct Limits {
        int seconds = 120;
        // Far above what reading a sound table takes: a damaged file that makes the reader
        // allocate without end is stopped within a minute or so.
        int megabytes = 768;
        // Called about every 50 ms while the helper reads, so the window keeps answering;
        // false cancels the reading.
        std::function<bool()> goOn;
    };

    // The sanitizers reserve terabytes of address space up front: under them the helper
    // could not start within any address-space limit, so a sanitized build sets none.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    static constexpr bool MemoryLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    static constexpr bool MemoryLimited = false;
#else
    static constexpr bool MemoryLimited = true;
#endif
#else
    static constexpr bool MemoryLimited = true;
#endif

    // The helper beside the running program.
    static QString program();
    // Loads table of mdbPath into a new database at target; progress is told the rows
    // stored so far. Failures come back with a Portuguese message for the user; a reading
    // cancelled through Limits::goOn comes back as Cancelled.
    static plat::db::Result<plat::db::Database> load(const QString& mdbPath, const QString& table,
                                                     const QString& target, const Limits& limits,
                                                     const plat::db::ForeignLoader::Progress& progress = {});
};

} // namespace fennick
