#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;

namespace plat::db {

// The stop of one piece of work beside the window. Set from any thread, it ends at once
// every wait for another program and every statement of the connections opened with it
// (Connection::openAside): the statement under way, and each one after it.
class BesideStop {
public:
    BesideStop() = default;
    BesideStop(const BesideStop&) = delete;
    BesideStop& operator=(const BesideStop&) = delete;

    void stop();
    // The same work runs again: its statements run to their end again.
    void reset() { flag_ = false; }
    bool stopped() const { return flag_; }
    const std::atomic<bool>& flag() const { return flag_; }

private:
    friend class Connection;
    // While a connection opened with this stop is open, a stop interrupts its statement.
    void enter(sqlite3* handle);
    void leave(sqlite3* handle);
    std::mutex lock_;
    std::atomic<bool> flag_ = false;
    std::vector<sqlite3*> handles_;
};

// One piece of work beside the window at a time: it runs on a thread of its own, opens what it
// reads with its stop (Connection::openAside), and hands what it found to the thread that made
// this object as one stretch of that thread's work (plat::sys::UserAction). Stopping it ends
// every wait and statement at once, so the join never waits for another program; nothing
// found is handed over after a stop or a new start.
//
//   work_.start<Status>([path](BesideStop& stop) { return readAll(path, stop); },
//                       [this](Status found) { show(found); });
class BesideWork {
public:
    BesideWork();
    // Stops what runs; nothing is handed over after.
    ~BesideWork();
    BesideWork(const BesideWork&) = delete;
    BesideWork& operator=(const BesideWork&) = delete;

    // Stops what runs, then runs work beside the window; then gets its result on this object's
    // thread unless the work was stopped meanwhile.
    template <class T> void start(std::function<T(BesideStop&)> work, std::function<void(T)> then) {
        launch({}, [work = std::move(work), then = std::move(then)](BesideStop& stop) -> HandOver {
            return [then, found = work(stop)](bool) mutable { then(std::move(found)); };
        });
    }
    // The same for work in the file at path that may begin again later: it never stands in the
    // way of the program's own reads and writes of that file (letIn). Made to give way, it finds
    // its stop set, ends at once, and hands over what it found with gaveWay true.
    template <class T>
    void startGivingWay(const QString& path, std::function<T(BesideStop&)> work,
                        std::function<void(T, bool gaveWay)> then) {
        launch(path, [work = std::move(work), then = std::move(then)](BesideStop& stop) -> HandOver {
            return [then, found = work(stop)](bool gaveWay) mutable { then(std::move(found), gaveWay); };
        });
    }
    // One of the program's own connections waits for the lock of the file at path: work that
    // gives way there stops at once and is waited for until it has left the file, up to until.
    // True when such work was in the file.
    static bool letIn(const QString& path, const QDeadlineTimer& until);
    // The name a work beside the window knows its file by, whichever name it was given.
    static QString fileKey(const QString& path);
    // Ends what runs at once and waits for its thread; its result is not handed over.
    void stop();
    // Started and neither handed over nor stopped.
    bool running() const { return run_ != nullptr; }

private:
    struct Run;
    using HandOver = std::function<void(bool gaveWay)>;
    // givesWayIn: the file the work gives way in, empty for none.
    void launch(const QString& givesWayIn, std::function<HandOver(BesideStop&)> work);
    std::shared_ptr<Run> run_;
    // Where the results are handed over; what is still queued goes with it.
    std::unique_ptr<QObject> receiver_;
};

} // namespace plat::db
