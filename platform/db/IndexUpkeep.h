#pragma once

#include "platform/db/TextIndex.h"

#include <QString>

namespace plat::db {

// The text and order indexes a writable file should have, seen to beside the window: the
// look at what the file holds and any build, which grows with the file, run on a thread of
// their own with a connection of their own, waiting for another program as work beside the
// window does. The program's connections to the file take up a new index at their next look
// at a table; until then searches work without it, only slower. What could not be read is
// left as it is (see TextIndex::ensure) and looked at again at the next writable open.
//
// The thread is named "index-upkeep".
class IndexUpkeep {
public:
    // Starts the upkeep of the file at path for one open of it (owner), unless one runs for
    // the file already, which then serves this open too. progress is told from the upkeep's
    // thread while an index is built.
    static void start(const QString& path, const void* owner, const IndexProgress& progress = {});
    // The open (owner) leaves the file: once no open it serves is left, the upkeep of the file
    // stops at once (a build under way is rolled back, a wait ends) and its thread is waited for.
    static void stop(const QString& path, const void* owner);
    // The program's own connection waits for the file's lock: an upkeep of the file under way
    // gives it up (a build is rolled back) and begins again a while later, so that it never
    // stands in the program's own way.
    static void letIn(const QString& path);
    // Stops every upkeep: the program ends.
    static void stopAll();
    // Waits until no upkeep runs, up to a minute; false when one still does.
    static bool waitIdle();
};

} // namespace plat::db
