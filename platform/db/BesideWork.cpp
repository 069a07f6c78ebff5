#include "platform/db/BesideWork.h"

#include "platform/system/UserAction.h"

#include <QMetaObject>
#include <algorithm>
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

struct BesideWork::Run {
    std::thread thread;
    BesideStop stop;
};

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

void BesideWork::launch(std::function<std::function<void()>(BesideStop&)> work) {
    stop();
    auto run = std::make_shared<Run>();
    run_ = run;
    run->thread = std::thread([this, run, work = std::move(work)] {
        auto handOver = work(run->stop);
        if (run->stop.stopped())
            return;
        QMetaObject::invokeMethod(
            receiver_.get(),
            [this, run, handOver = std::move(handOver)] {
                if (run_ != run)
                    return;
                // What the window does with the result is one stretch of its work.
                const plat::sys::UserAction::Scope stretch;
                run->thread.join();
                run_.reset();
                handOver();
            },
            Qt::QueuedConnection);
    });
}

} // namespace plat::db
