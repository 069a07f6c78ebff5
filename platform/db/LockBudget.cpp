#include "platform/db/LockBudget.h"

#include "platform/db/BeforeRead.h"
#include "platform/system/UserAction.h"

#include <algorithm>

namespace plat::db {

QDeadlineTimer LockBudget::deadline(LockWait wait) {
    const int budget =
        BeforeRead::shortWaitMs().value_or(wait == LockWait::Beside ? kBesideMs : kUserActionMs);
    if (wait == LockWait::UserAction)
        if (const qint64 spent = plat::sys::UserAction::elapsedMs(); spent >= 0)
            return QDeadlineTimer(std::max<qint64>(0, budget - spent));
    return QDeadlineTimer(budget);
}

} // namespace plat::db
