#include "platform/db/BeforeRead.h"

#include <QCoreApplication>
#include <QThread>

namespace plat::db {

namespace {

// A write of another program takes a moment; one that holds the file longer makes it
// in use. Only work beside the window waits this long.
constexpr int kLockWaitMs = 3000;
// Long enough for a lock that is given back at once, short enough for a test.
constexpr int kTestLockWaitMs = 50;
constexpr int kBriefLockWaitMs = 1000;

BeforeRead::Hook& hook() {
    static BeforeRead::Hook h;
    return h;
}

} // namespace

BeforeRead::BeforeRead(Hook h) {
    hook() = std::move(h);
}

BeforeRead::~BeforeRead() {
    hook() = nullptr;
}

void BeforeRead::reached(const QString& path, Read what) {
    if (hook())
        hook()(path, what);
}

int BeforeRead::lockWaitMs() {
    if (hook())
        return kTestLockWaitMs;
    // The window stands still while its thread waits: a moment, whatever the call.
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread() ? kBriefLockWaitMs : kLockWaitMs;
}

int BeforeRead::briefLockWaitMs() {
    return hook() ? kTestLockWaitMs : kBriefLockWaitMs;
}

} // namespace plat::db
