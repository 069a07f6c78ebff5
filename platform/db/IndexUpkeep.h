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
    // The open (owner) of the file at path wants its indexes seen to: the upkeep of the file
    // serves every open of it until the last one leaves. An upkeep under way goes on for this
    // open too; otherwise the file is looked at again. progress is told from the upkeep's
    // thread while an index is built.
    static void start(const QString& path, const void* owner, const IndexProgress& progress = {});
    // The open (owner) leaves the file: once no open of it is left, the upkeep of the file
    // stops at once (a build under way is rolled back, a wait ends) and its thread is waited for.
    static void stop(const QString& path, const void* owner);
    // The program's own connection waits for the file's lock to write: an upkeep of the file
    // under way gives it up (a build is rolled back) and begins again a while later, so that
    // it never stands in the way of the program's own writes. Reads wait for it as for any
    // other writer of the file: a build they threw away would never end under a program that
    // reads often.
    static void letIn(const QString& path);
    // Stops every upkeep: the program ends.
    static void stopAll();
    // Waits until no upkeep runs, up to a minute; false when one still does.
    static bool waitIdle();

    // Tests: while a Hold lives, each run of an upkeep first takes the file as a build's
    // commit takes it (nobody else reads or writes it meanwhile) and keeps it until release(),
    // the Hold's end, or until the upkeep gives way or stops; start() returns once the
    // upkeep holds the file (or could not take it), so a test acts while it surely does.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        void release();
        // How often an upkeep began a run since the Hold was made, held or not: one that
        // gave way begins again.
        static int runs();
    };
};

} // namespace plat::db
