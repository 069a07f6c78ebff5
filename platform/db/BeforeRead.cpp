#include "platform/db/BeforeRead.h"

#include <QThread>
#include <memory>
#include <mutex>

namespace plat::db {

namespace {

// Long enough for a lock that is given back at once, short enough for a test.
constexpr int kTestLockWaitMs = 50;

// Made and ended on the test's thread, read from every thread that reads a file.
struct Probe {
    std::shared_ptr<const BeforeRead::Hook> hook;
    bool brief = false;
    QThread* thread = nullptr;
};

std::mutex& guard() {
    static std::mutex m;
    return m;
}

Probe& probe() {
    static Probe p;
    return p;
}

} // namespace

BeforeRead::BeforeRead(Hook h, Waits waits) {
    const std::lock_guard g(guard());
    probe() = {std::make_shared<const Hook>(std::move(h)), waits == Waits::Brief, QThread::currentThread()};
}

BeforeRead::~BeforeRead() {
    const std::lock_guard g(guard());
    probe() = {};
}

void BeforeRead::reached(const QString& path, Read what) {
    std::shared_ptr<const Hook> hook;
    {
        const std::lock_guard g(guard());
        hook = probe().hook;
    }
    if (hook && *hook)
        (*hook)(path, what);
}

std::optional<int> BeforeRead::shortWaitMs() {
    // Only the test's own thread: work beside it keeps the waits it has in the program.
    const std::lock_guard g(guard());
    if (probe().hook && probe().brief && probe().thread == QThread::currentThread())
        return kTestLockWaitMs;
    return std::nullopt;
}

} // namespace plat::db
