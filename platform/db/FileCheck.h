#pragma once

#include "platform/db/BesideWork.h"
#include "platform/db/Status.h"
#include "platform/db/TextIndexCheck.h"
#include "platform/db/WriteGuard.h"

#include <QObject>
#include <QString>
#include <QStringList>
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
//
// One FileCheck per program knows the check of the file now open and tells the window of
// every change (observe): the check starts, gives its verdict, ends in an error, waits for a
// file another program holds, or is stopped because the program leaves the file. The
// window asks it (and WriteGuard) whenever it shows writing commands or its status line.
class FileCheck : public QObject {
public:
    enum class Phase {
        Idle,     // no check runs: none was needed, it gave its verdict, or it was stopped
        Checking, // the file is being read
        Waiting,  // another program has held the file a while; read again until it lets go
        Failed,   // ended without a verdict (the file moved, a read error): not written
        Unread,   // the program could not read its file at all (another program held it)
        Damaged,  // found damaged: the program does not use the file until it takes up another
    };

    // After so many reads in a row that met another program's hold (a few seconds each)
    // the user is told who keeps the check from its end.
    static constexpr int kWaitNoticeReads = 2;

    // The file shut for writes before the program opens it to look at it; when the open
    // or the look gives up without a verdict (the file in use, missing, foreign) the file is
    // put back as it was when the Shut was made. A verdict the look gave stands. keep() once
    // the file is the program's, its check started.
    class [[nodiscard]] Shut {
    public:
        explicit Shut(const QString& path);
        ~Shut();
        Shut(const Shut&) = delete;
        Shut& operator=(const Shut&) = delete;
        void keep() { kept_ = true; }

    private:
        QString path_;
        WriteGuard::Mark before_;
        bool kept_ = false;
    };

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
    static Shut beforeOpen(const QString& path) { return Shut(path); }

    FileCheck();
    // Stops a running check and waits for its thread: nothing is reported after this.
    ~FileCheck() override;

    // Reads every page of the file at path beside the window (BesideWork), on a connection
    // of its own, and calls done on this object's thread with the verdict: ok, Damaged
    // with the first fault, or another status when the file could not be read at all. A
    // file another program is writing is read again until it gives a verdict. The file
    // takes no writes from the start until it is found sound. A check that ends in an error
    // puts back a file found sound before, and leaves any other shut, with the reason
    // (WriteGuard::State::Unchecked). A check still running is stopped first, without a
    // verdict.
    //
    // The own checks of the file's indexes come after a sound verdict, while the file takes
    // writes, in short stretches that each hold the file's read lock about as long as a save
    // does, giving way to every read and write of the program's own and going on a while later
    // where they were (checkingIndexes). The program's own text index is compared with the
    // table it is made from (TextIndexCheck); one that does not match is dropped and made anew
    // by the program's upkeep, which the log and the status line say. A damage they find is
    // told as the file's, with a second call of done (Damaged); nothing else is told.
    void startFullCheck(const QString& path, std::function<void(const Status&)> done);
    // The full check of db's file, reporting only sound (ok) or Damaged, and only while db
    // still has that file open: a verdict on a file the user has left by then means
    // nothing. db must outlive this object's check.
    void startFullCheckOf(const Database& db, std::function<void(const Status&)> verdict);
    bool running() const;
    // The own checks of the file's indexes run, after the verdict, beside the writes.
    bool checkingIndexes() const { return checkingIndexes_; }
    // The program leaves its file at path, whichever way (closed, another one chosen, an open
    // that gave up, a damage verdict, the end of the program): a running check stops at once
    // without a verdict (a check waiting for another program's lock gives up its wait), what
    // waits for it is told it ended, the write guard forgets the file unless it was found
    // damaged, and the window is told. Every phase ends but Damaged, which the window shows
    // until the program takes up another file (fileChanged). With no file open (path "")
    // nothing is left: a file not read at the start stays not read, and says so on.
    void leave(const QString& path);
    // A damage the program found itself (the first look at the start): the window shows
    // it as after a check's damage verdict.
    void foundDamaged(const QString& path);
    // Calls then once the running check has ended, after its verdict was handled; at once
    // when none runs. A save asked for meanwhile waits so for the verdict.
    void whenDone(std::function<void()> then);

    // Where the program's open file stands; the status line's words for it ("" when the
    // check has nothing to say).
    Phase phase() const { return phase_; }
    QString statusText() const;
    // Told (on this object's thread) after every change of phase, a verdict included.
    void observe(std::function<void()> changed) { observer_ = std::move(changed); }
    // The program could not read its file fileName at its start (another program held it)
    // and shows nothing of it; howToLoad names the command that loads it. The status line
    // says so until the program opens or closes a file.
    void unread(const QString& fileName, const QString& howToLoad);
    // The sentence that ends the message about a file another program held at the start:
    // how to load it once it is free.
    static QString loadWhenFree(const QString& howToLoad);
    // What a start says of its file at shownPath that it could not open, naming the file
    // once: a file another program held is in use, and howToLoad loads it once it is free.
    static QString notOpenedAtStart(const QString& shownPath, const Status& why, const QString& howToLoad);
    // The program took up a file (or closed one outside leave): what was said of a file
    // not read or found damaged is over, and the window is told as of a change of phase.
    void fileChanged();

    // Tests: while a Hold lives, a check started meanwhile takes the file into use and
    // opens it, then waits before reading until release() or the Hold's end. A test so
    // acts while the check is surely still on, and lets the verdict come when it wants.
    // Held at the verdict, the check has read the whole file and given up its locks, and
    // waits before it hands its verdict to the window. Held in the indexes' checks, a step
    // holds the file's read lock and waits there (until it gives way).
    class Hold {
    public:
        enum class At { Reading, Verdict, Indexes };
        explicit Hold(At at = At::Reading);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        void release();
        // Waits (up to a minute) until a check waits here, so surely reads under its use
        // of the file (or has read it); false when none came.
        bool waitForCheck();
        // How often a check came to read since the Hold was made, held or not: a check
        // that met another program's write comes again.
        static int reads();

    private:
        At at_;
    };

private:
    void launch();
    void deliver(const Status& verdict, bool busy, const QStringList& indexes);
    void launchIndexes();
    // again: the check gave way (gaveWay) or met another program's write, and reads again.
    void deliverIndexes(const Status& verdict, bool again, bool gaveWay);
    // The program's own text index did not match its table and was dropped to be made anew.
    void indexRemade(const QString& index);
    void stopRun();
    void tellWaiters();
    void setPhase(Phase phase);
    BesideWork work_;
    bool checking_ = false; // a check runs, or waits to read again
    quint64 checkNo_ = 0;   // which check runs: a read again waiting for its time is of it

    Phase phase_ = Phase::Idle;
    QString failure_; // why the check failed, or why the file was not read
    std::function<void()> observer_;
    // The file's state before the check shut it, put back when it ends without a verdict.
    WriteGuard::Mark before_;
    int busyReads_ = 0; // reads in a row that met another program's hold
    QString path_;
    std::function<void(const Status&)> done_;
    bool checkingIndexes_ = false;
    QStringList indexes_;              // the virtual tables whose own checks are to come
    TextIndexCheck::Place indexPlace_; // how far the check of the first of them came
    QString remadeNotice_;             // a text index of the file is being made anew
    std::function<void(const Status&)> indexesDone_;
    std::vector<std::function<void()>> waiters_;
};

} // namespace plat::db
