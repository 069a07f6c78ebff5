#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace plat::db {

// Where a worker thread of the database layer passes on its way, and where a test can keep
// it waiting (FileCheck::Hold, ReadAhead::Hold): a test so acts while the work is surely
// still on. Each user keeps one for the program's life, never destroyed, since a worker may
// still pass it while the program ends.
class ThreadHold {
public:
    // A worker passes: counted, then waits while the hold is on, unless it is stopped.
    void pass(const std::atomic<bool>& stopped);
    // Waiting workers look again at whether they were stopped.
    void wake();

    // Tests: on counts afresh; off lets every waiting worker go on.
    void hold();
    void release();
    // Waits (up to a minute) until a worker waits here; false when none came.
    bool waitForWorker();
    // The passes since the hold was put on.
    int passes() const { return passes_; }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool on_ = false;
    int waiting_ = 0;
    std::atomic<int> passes_ = 0;
};

} // namespace plat::db
