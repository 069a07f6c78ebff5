#include "platform/db/ThreadHold.h"

#include <chrono>

namespace plat::db {

void ThreadHold::pass(const std::atomic<bool>& stopped) {
    ++passes_;
    std::unique_lock g(lock_);
    if (!on_)
        return;
    ++waiting_;
    changed_.notify_all();
    // A stop is seen within a moment, whether or not it wakes the worker.
    while (on_ && !stopped)
        changed_.wait_for(g, std::chrono::milliseconds(5));
    --waiting_;
}

void ThreadHold::wake() {
    // Under the lock: a worker between its look at `stopped` and its wait is not passed over.
    const std::lock_guard g(lock_);
    changed_.notify_all();
}

void ThreadHold::hold() {
    const std::lock_guard g(lock_);
    on_ = true;
    passes_ = 0;
}

void ThreadHold::release() {
    {
        const std::lock_guard g(lock_);
        on_ = false;
    }
    changed_.notify_all();
}

bool ThreadHold::waitForWorker() {
    std::unique_lock g(lock_);
    return changed_.wait_for(g, std::chrono::minutes(1), [&] { return waiting_ > 0; });
}

} // namespace plat::db
