#include "platform/db/LockBudget.h"

#include "platform/db/BeforeRead.h"
#include "platform/system/UserAction.h"

#include <algorithm>
#include <utility>

namespace plat::db {

namespace {

thread_local bool noWait = false;

} // namespace

LockBudget::NoWait::NoWait() : before_(std::exchange(noWait, true)) {}

LockBudget::NoWait::~NoWait() {
    noWait = before_;
}

QDeadlineTimer LockBudget::deadline(LockWait wait) {
    if (noWait)
        return QDeadlineTimer(0);
    const int budget =
        BeforeRead::shortWaitMs().value_or(wait == LockWait::Beside ? kBesideMs : kUserActionMs);
    if (wait == LockWait::UserAction)
        if (const qint64 spent = plat::sys::UserAction::elapsedMs(); spent >= 0) {
            // The action's own work does not eat up its wait: a wait that comes late still
            // has a moment, as long as the stretch has not waited its whole budget.
            const qint64 unwaited = budget - plat::sys::UserAction::waitedMs();
            const qint64 floor = std::min<qint64>(std::min(kFloorMs, budget), unwaited);
            return QDeadlineTimer(std::max<qint64>({0, budget - spent, floor}));
        }
    return QDeadlineTimer(budget);
}

void LockBudget::waited(qint64 ms) {
    plat::sys::UserAction::noteWaited(ms);
}

} // namespace plat::db
