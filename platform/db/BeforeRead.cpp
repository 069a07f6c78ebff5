#include "platform/db/BeforeRead.h"

namespace plat::db {

namespace {

// A write of another program takes a moment; one that holds the file longer makes it
// in use.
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
    return hook() ? kTestLockWaitMs : kLockWaitMs;
}

int BeforeRead::briefLockWaitMs() {
    return hook() ? kTestLockWaitMs : kBriefLockWaitMs;
}

} // namespace plat::db
