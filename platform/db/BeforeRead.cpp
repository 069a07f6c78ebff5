#include "platform/db/BeforeRead.h"

namespace plat::db {

namespace {

// Long enough for a lock that is given back at once, short enough for a test.
constexpr int kTestLockWaitMs = 50;

struct Probe {
    BeforeRead::Hook hook;
    bool brief = false;
};

Probe& probe() {
    static Probe p;
    return p;
}

} // namespace

BeforeRead::BeforeRead(Hook h, Waits waits) {
    probe() = {std::move(h), waits == Waits::Brief};
}

BeforeRead::~BeforeRead() {
    probe() = {};
}

void BeforeRead::reached(const QString& path, Read what) {
    if (probe().hook)
        probe().hook(path, what);
}

std::optional<int> BeforeRead::shortWaitMs() {
    if (probe().hook && probe().brief)
        return kTestLockWaitMs;
    return std::nullopt;
}

} // namespace plat::db
