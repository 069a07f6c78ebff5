#pragma once

#include "platform/db/TextIndex.h"

#include <QDeadlineTimer>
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
    // thread while an index is built. Returns what the upkeep is registered under, for stop:
    // by the close another program may have renamed or deleted the file, and its name then
    // leads elsewhere.
    static QString start(const QString& path, const void* owner, const IndexProgress& progress = {});
    // The open (owner) leaves the file it started the upkeep for (key: what start returned):
    // once no open of it is left, the upkeep of the file stops at once (a build under way is
    // rolled back, a wait ends) and its thread is waited for.
    static void stop(const QString& key, const void* owner);
    // An index of the file at path was dropped beside the upkeep (found not to match its
    // table): the file is looked at again for the opens the upkeep serves, after the run under
    // way if any. Nothing when no open of the file wants its indexes seen to.
    static void again(const QString& path);
    // The program's own connection waits for the file's lock, to read or to write: an upkeep
    // in the file gives it up at once (a build under way is rolled back, a commit under way
    // ends first) and begins again a while later, so that it never stands in the way of the
    // program's own windows. A read meets it only while its commit takes the file, so a build
    // is rarely thrown away for one. It is waited for until its connection has left the
    // file, up to until, so that the lock is taken with nothing of the upkeep's open on the
    // file. True when an upkeep was in the file.
    static bool letIn(const QString& path, const QDeadlineTimer& until);
    // What a read or write the upkeep still held the file from fails with (BeingPrepared): in
    // the user's words, that the file is being prepared, not that another program uses it;
    // path names the file an open was for.
    static Status inTheWay(const QString& path = {});
    // Stops every upkeep: the program ends.
    static void stopAll();
    // Waits until no upkeep runs, up to a minute; false when one still does.
    static bool waitIdle();

    // Tests: while a Hold lives, each run of an upkeep first takes the file as a build's
    // commit takes it (nobody else reads or writes it meanwhile) and keeps it until release(),
    // the Hold's end, or until the upkeep gives way (to the program's own read or write) or
    // stops; start() returns once the upkeep holds the file (or could not take it), so a
    // test acts while it surely does.
    class Hold {
    public:
        enum class Gives {
            Way,           // to the program's own read or write at once, as the upkeep does
            OnlyAtRelease, // not before release(): a commit that takes long
        };
        explicit Hold(Gives gives = Gives::Way);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        void release();
        // Waits until an upkeep holds the file (up to a minute): one that gave way holds it
        // again when it begins again.
        static bool waitUntilHeld();
        // How often an upkeep began a run since the Hold was made, held or not: one that
        // gave way begins again.
        static int runs();
    };
};

} // namespace plat::db
