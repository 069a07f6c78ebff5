#include "platform/db/ReadAhead.h"

#include "platform/db/EngineFile.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <system_error>

namespace plat::db {

namespace {

// The tests' hold on read-aheads (ReadAhead::Hold). Never destroyed: a read-ahead's thread
// may still look at it while the program ends.
struct Holding {
    std::mutex lock;
    std::condition_variable changed;
    bool on = false;
    int waiting = 0;
    std::atomic<int> blocks = 0;
};

Holding& holding() {
    static auto* h = new Holding;
    return *h;
}

void waitWhileHeld(const std::atomic<bool>& stop) {
    Holding& h = holding();
    ++h.blocks;
    std::unique_lock g(h.lock);
    if (!h.on)
        return;
    ++h.waiting;
    h.changed.notify_all();
    h.changed.wait(g, [&] { return !h.on || stop; });
    --h.waiting;
}

} // namespace

ReadAhead::ReadAhead(const QString& path) {
    try {
        thread_ = std::thread(&ReadAhead::read, this, path);
    } catch (const std::system_error&) {
        // No thread to be had: the check reads the file by itself, only slower.
    }
}

ReadAhead::~ReadAhead() {
    {
        const std::lock_guard g(holding().lock);
        stop_ = true;
    }
    holding().changed.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void ReadAhead::read(const QString& path) {
    pthread_setname_np(pthread_self(), "read-ahead");
    const EngineFile f(path);
    const qint64 size = f.size();
    const std::unique_ptr<char[]> block(new char[kBlockBytes]);
    for (qint64 at = 0; at < size && !stop_; at += kBlockBytes) {
        if (!f.readInto(block.get(), int(std::min<qint64>(kBlockBytes, size - at)), at))
            break;
        waitWhileHeld(stop_);
    }
}

ReadAhead::Hold::Hold() {
    const std::lock_guard g(holding().lock);
    holding().on = true;
    holding().blocks = 0;
}

ReadAhead::Hold::~Hold() {
    {
        const std::lock_guard g(holding().lock);
        holding().on = false;
    }
    holding().changed.notify_all();
}

bool ReadAhead::Hold::waitForRead() {
    Holding& h = holding();
    std::unique_lock g(h.lock);
    return h.changed.wait_for(g, std::chrono::minutes(1), [&] { return h.waiting > 0; });
}

int ReadAhead::Hold::blocks() {
    return holding().blocks;
}

} // namespace plat::db
