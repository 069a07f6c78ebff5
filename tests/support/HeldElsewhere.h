#pragma once

#include "platform/db/BeforeRead.h"

#include <QProcess>
#include <QString>
#include <functional>
#include <optional>

namespace suite::test {

// Another program, as a process of its own, holding a database file from its construction
// until release() or its end: its locks meet this program's as a real other program's do.
//
//   HeldElsewhere other(path, HeldElsewhere::How::Writing);
//   ASSERT_TRUE(other.holds()) << other.said();
class HeldElsewhere {
public:
    enum class How {
        Writing,    // a write under way: nobody reads the file meanwhile
        Reserved,   // a write that has not written yet: others read, nobody else writes
        Compacting, // a compaction: nobody opens the file meanwhile
    };

    HeldElsewhere(const QString& path, How how);
    ~HeldElsewhere();
    HeldElsewhere(const HeldElsewhere&) = delete;
    HeldElsewhere& operator=(const HeldElsewhere&) = delete;

    // Whether the other program has taken the file (it said so).
    bool holds() const { return holds_; }
    // What the other program printed, for a failure message.
    QString said() const { return QString::fromUtf8(said_); }
    // The other program lets go and ends.
    void release();

private:
    QProcess process_;
    QByteArray said_;
    bool holds_ = false;
};

// What another program, as a process of its own, finds when it begins a write on the file
// now without waiting: "free", "locked" (a lock of this program's is in the way), or "fail ...".
QString otherProgramTriesToWrite(const QString& path);

// A program not of the suite, as a process of its own: it keeps the file open through SQLite
// alone, without the suite's use mark, and runs each statement the test gives it at once,
// waiting a moment for another's lock.
//
//   PlainSqlProgram other(path);
//   EXPECT_EQ(other.run("UPDATE t SET a = 1"), "ok");   // or "fail <code> <message>"
class PlainSqlProgram {
public:
    explicit PlainSqlProgram(const QString& path);
    ~PlainSqlProgram();
    PlainSqlProgram(const PlainSqlProgram&) = delete;
    PlainSqlProgram& operator=(const PlainSqlProgram&) = delete;

    bool ready() const { return ready_; }
    QString run(const QString& sql);
    // The program ends at once, as one cut off: a write it began stays unfinished, with its
    // journal beside the file.
    void cutOff();

private:
    QProcess process_;
    bool ready_ = false;
};

// Another program, as a process of its own, that takes the file whenever the test asks and
// lets it go again by itself a while later: how two programs on one file really meet.
//
//   TakesAndLetsGo other(path);
//   other.take(HeldElsewhere::How::Writing, 900); // held from now on, for 900 ms
class TakesAndLetsGo {
public:
    explicit TakesAndLetsGo(const QString& path);
    ~TakesAndLetsGo();
    TakesAndLetsGo(const TakesAndLetsGo&) = delete;
    TakesAndLetsGo& operator=(const TakesAndLetsGo&) = delete;

    // The other program takes the file as `how` says and lets it go ms later; returns once it
    // holds it (false when it could not take it: see said()).
    bool take(HeldElsewhere::How how, int ms);
    // From now on the other program takes the file for ms (as `how` says) each time the
    // window thread is about to read its table list or a set's keys; every wait of the
    // program meanwhile is as long as without a test.
    void takeAtEachRead(HeldElsewhere::How how, int ms);
    // How often the other program took the file.
    int takes() const { return takes_; }
    QString said() const { return QString::fromUtf8(said_); }

private:
    bool answered(const QByteArray& what);
    QString path_;
    std::optional<plat::db::BeforeRead> probe_;
    QProcess process_;
    QByteArray said_;
    int takes_ = 0;
};

// Notes the longest time the thread that made it went without handling its events: a timer
// of its own ticks every few milliseconds, and each gap between two ticks is a stall. Let
// the user's action come from the event loop (QTimer::singleShot) while the test handles
// events, so the action's own run counts.
class WindowStall {
public:
    WindowStall();
    ~WindowStall();
    WindowStall(const WindowStall&) = delete;
    WindowStall& operator=(const WindowStall&) = delete;

    // The longest gap between two ticks so far, in milliseconds.
    qint64 longestMs() const;

private:
    struct Ticks;
    Ticks* ticks_;
};

// The user's action comes from the event loop while the test handles events until it is
// done: the window thread's longest stall meanwhile, in milliseconds.
qint64 stallOf(const std::function<void()>& act);

// A stall a user takes for a short wait for another program, once: twice a second's wait
// or more is a second wait (or a longer one) on the window thread.
inline constexpr qint64 kLongestStallMs = 1500;

} // namespace suite::test
