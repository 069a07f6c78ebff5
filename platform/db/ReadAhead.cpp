/*
 * Runs one thread per ReadAhead that reads the file block by block and throws the bytes away, as
 * only the system's file cache matters. Destructor and thread share stop_, which is looked at
 * before each block and passed to the process-wide ThreadHold after it.
 */
#include "platform/db/ReadAhead.h"

#include "platform/db/EngineFile.h"
#include "platform/db/ThreadHold.h"

#include <algorithm>
#include <memory>
#include <pthread.h>
#include <system_error>

namespace plat::db {

namespace {

ThreadHold& holding() {
    // Never deleted, so it outlasts any thread still using it at exit.
    static auto* h = new ThreadHold;
    return *h;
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
    // Set before the wake, so a thread woken from the hold finds it set.
    stop_ = true;
    holding().wake();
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
        holding().pass(stop_);
    }
}

ReadAhead::Hold::Hold() {
    holding().hold();
}

ReadAhead::Hold::~Hold() {
    holding().release();
}

bool ReadAhead::Hold::waitForRead() {
    return holding().waitForWorker();
}

int ReadAhead::Hold::blocks() {
    return holding().passes();
}

} // namespace plat::db
