/*
 * Decides whether a write may start, first by the caller's damage text and then by WriteGuard, and
 * shows the reason for a refusal in a message box.
 */
#include "platform/shared/FileWritable.h"

#include "platform/db/WriteGuard.h"
#include "platform/forms/Dialogs.h"

namespace plat::shared {

bool fileWritable(const QString& path, const QString& damage) {
    using plat::forms::MsgBox;
    if (!damage.isEmpty()) {
        MsgBox(damage, plat::forms::vbOKOnly + plat::forms::vbCritical);
        return false;
    }
    const plat::db::Status refused = plat::db::WriteGuard::refusal(path);
    // Status converts to true when it carries no error, so true means nothing was refused.
    if (refused)
        return true;
    MsgBox(refused.message(), plat::forms::vbOKOnly + (refused.code() == plat::db::ErrorCode::Damaged
                                                           ? plat::forms::vbCritical
                                                           : plat::forms::vbInformation));
    return false;
}

} // namespace plat::shared
