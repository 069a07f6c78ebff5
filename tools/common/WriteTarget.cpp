#include "tools/common/WriteTarget.h"

#include "platform/db/FileCheck.h"
#include "tools/common/FailureText.h"

namespace tools {

using plat::db::Database;
using plat::db::ErrorCode;
using plat::db::Result;
using plat::db::Status;

Result<Database> WriteTarget::open(const QString& path) {
    // The open itself may write (the indexes an older file lacks): not before the verdict.
    // Without a verdict the file is put back as it was: the next open looks at it again.
    auto shut = plat::db::FileCheck::beforeOpen(path);
    auto db = Database::open(path, plat::db::OpenMode::Shared);
    Status refused;
    if (!db) {
        refused = db.status();
    } else if (const Status look = db->quickCheck(); !look) {
        // Damaged: the look shut the file for good. In use: no verdict, nothing was read.
        refused = look.code() == ErrorCode::Damaged || look.heldForNow()
                      ? look
                      : Status(ErrorCode::BeingChecked, look.message());
    } else {
        return db;
    }
    if (db)
        db->close();
    if (!toTell(refused))
        return refused;
    return Status(refused.code(), failureText(refused, path));
}

bool WriteTarget::toTell(const Status& failure) {
    return isFileRefusal(failure);
}

} // namespace tools
