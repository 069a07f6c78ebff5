#include "platform/db/BesideWork.h"

#include "platform/system/UserAction.h"

#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <condition_variable>
#include <map>
#include <sqlite3.h>

namespace plat::db {

void BesideStop::stop() {
    const std::lock_guard g(lock_);
    flag_ = true;
    // The flag ends waits and the steps between statements; a statement that runs long in
    // one step (a whole-file check, an index's sort) only ends by an interrupt.
    for (sqlite3* h : handles_)
        sqlite3_interrupt(h);
}

void BesideStop::enter(sqlite3* handle) {
    const std::lock_guard g(lock_);
    handles_.push_back(handle);
}

void BesideStop::leave(sqlite3* handle) {
    const std::lock_guard g(lock_);
    handles_.erase(std::remove(handles_.begin(), handles_.end(), handle), handles_.end());
}

namespace {

// A work that gives way in its file.
struct Yielding {
    BesideStop* stop;
    bool gaveWay = false; // under the registry's lock
};

// The work giving way now, by the file it is in. Never destroyed: a work may still end
// while the program ends.
struct GivingWay {
    std::mutex lock;
    std::condition_variable left; // a work left its file
    std::multimap<QString, std::shared_ptr<Yielding>> inFile;
};

GivingWay& givingWay() {
    static auto* g = new GivingWay;
    return *g;
}

} // namespace

QString BesideWork::fileKey(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

struct BesideWork::Run {
    std::thread thread;
    BesideStop stop;
};

bool BesideWork::letIn(const QString& path, const QDeadlineTimer& until) {
    GivingWay& g = givingWay();
    const QString key = fileKey(path);
    std::unique_lock lock(g.lock);
    const auto [first, last] = g.inFile.equal_range(key);
    if (first == last)
        return false;
    for (auto it = first; it != last; ++it) {
        it->second->gaveWay = true;
        it->second->stop->stop();
    }
    // Its statements end at once; its connection closes before the lock is taken.
    g.left.wait_for(lock, std::chrono::milliseconds(std::max<qint64>(until.remainingTime(), 0)),
                    [&] { return g.inFile.find(key) == g.inFile.end(); });
    return true;
}

BesideWork::BesideWork() : receiver_(std::make_unique<QObject>()) {}

BesideWork::~BesideWork() {
    stop();
}

void BesideWork::stop() {
    if (!run_)
        return;
    run_->stop.stop();
    if (run_->thread.joinable())
        run_->thread.join();
    run_.reset();
}

void BesideWork::launch(const QString& givesWayIn, std::function<HandOver(BesideStop&)> work) {
    stop();
    auto run = std::make_shared<Run>();
    run_ = run;
    const QString key = givesWayIn.isEmpty() ? QString() : fileKey(givesWayIn);
    auto yielding = std::make_shared<Yielding>(Yielding{&run->stop});
    if (!key.isEmpty()) {
        const std::lock_guard g(givingWay().lock);
        givingWay().inFile.emplace(key, yielding);
    }
    run->thread = std::thread([this, run, key, yielding, work = std::move(work)] {
        auto handOver = work(run->stop);
        bool gaveWay = false;
        if (!key.isEmpty()) {
            GivingWay& g = givingWay();
            const std::lock_guard lock(g.lock);
            for (auto [it, last] = g.inFile.equal_range(key); it != last; ++it)
                if (it->second == yielding) {
                    g.inFile.erase(it);
                    break;
                }
            gaveWay = yielding->gaveWay;
            g.left.notify_all();
        }
        if (run->stop.stopped() && !gaveWay)
            return;
        QMetaObject::invokeMethod(
            receiver_.get(),
            [this, run, gaveWay, handOver = std::move(handOver)] {
                if (run_ != run)
                    return;
                // What the window does with the result is one stretch of its work.
                const plat::sys::UserAction::Scope stretch;
                run->thread.join();
                run_.reset();
                handOver(gaveWay);
            },
            Qt::QueuedConnection);
    });
}

} // namespace plat::db
