#pragma once

#include "platform/db/Status.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace plat::db {

class Database;

// A damaged file is found in two steps, so that no start waits for a large file to be
// read whole: a bounded look while the program starts (the file's header against its
// size, the table list, and every page of a small file), then the whole file read
// afterwards on a thread of its own while the user already works.
//
//   bool whole = false;
//   if (auto st = FileCheck::firstLook(db, &whole); !st) report(st);
//   else if (!whole) check.startFullCheck(db.path(), [](const Status& st) { ... });
class FileCheck : public QObject {
public:
    // A file up to this size is read whole by the first look: that costs no more than
    // the look itself, and the start can report any fault at once.
    static constexpr qint64 kSmallFileBytes = qint64(1) << 20;

    // How long a check that met another program's write waits before it reads again.
    static constexpr int kRetryMs = 500;

    // Damaged when the header does not fit the file's size (a file cut short) or, for a
    // small file, any page is damaged. wholeFile tells whether every page was read.
    // A file read whole and found sound takes writes (WriteGuard); damage shuts it for
    // good; a file shut before its open (beforeOpen) stays so until a verdict.
    static Status firstLook(const Database& db, bool* wholeFile = nullptr);
    // Shuts the file for writes before the program opens it to look at it: the open must
    // not write indexes into a file nobody has looked at yet.
    static void beforeOpen(const QString& path);

    FileCheck() = default;
    // Stops a running check and waits for its thread: nothing is reported after this.
    ~FileCheck() override;

    // Reads every page of the file at path on a read-only connection of its own, on a
    // worker thread, and calls done on this object's thread with the verdict: ok, Damaged
    // with the first fault, or another status when the file could not be read at all. A
    // file another program is writing is read again until it gives a verdict. The file
    // takes no writes from the start until a verdict other than Damaged. A check still
    // running is stopped first, without a verdict.
    void startFullCheck(const QString& path, std::function<void(const Status&)> done);
    // The full check of db's file, reporting only sound (ok) or Damaged, and only while db
    // still has that file open: a verdict on a file the user has left by then means
    // nothing. db must outlive this object's check.
    void startFullCheckOf(const Database& db, std::function<void(const Status&)> verdict);
    bool running() const;
    // Stops a running check without a verdict; what waits for it is told it ended. The
    // program leaves the file so: a file still shut for the check takes writes again.
    void stop();
    // Calls then once the running check has ended, after its verdict was handled; at once
    // when none runs. A save asked for meanwhile waits so for the verdict.
    void whenDone(std::function<void()> then);

    // Tests: while a Hold lives, a check started meanwhile takes the file into use and
    // opens it, then waits before reading until release() or the Hold's end. A test so
    // acts while the check is surely still on, and lets the verdict come when it wants.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        void release();
        // Waits (up to a minute) until a check waits here, so surely reads under its use
        // of the file; false when none came.
        bool waitForCheck();
        // How often a check came to read since the Hold was made, held or not: a check
        // that met another program's write comes again.
        static int reads();
    };

private:
    struct Run;
    void launch();
    void deliver(const std::shared_ptr<Run>& run, const Status& verdict, bool busy);
    void stopRun();
    void tellWaiters();
    std::shared_ptr<Run> run_;
    QString path_;
    std::function<void(const Status&)> done_;
    std::vector<std::function<void()>> waiters_;
};

} // namespace plat::db
