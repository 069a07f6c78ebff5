#include "tools/common/WriteTarget.h"

#include "platform/db/FileCheck.h"

#include <QDir>

namespace tools {

using plat::db::Database;
using plat::db::ErrorCode;
using plat::db::Result;
using plat::db::Status;

namespace {

Status inUse(const QString& path) {
    return Status(ErrorCode::BeingChecked,
                  QStringLiteral("Die Datenbank %1 wird gerade von einem anderen Programm benutzt. Es wurde "
                                 "nichts in sie geschrieben; bitte versuchen Sie es später noch einmal.")
                      .arg(QDir::toNativeSeparators(path)));
}

// The open met another program's write or compaction of the file: it is in use, not foreign.
bool metAnotherProgram(const Status& failure) {
    return failure.code() == ErrorCode::InUse ||
           failure.message().contains(QLatin1String("von einem anderen Programm"));
}

} // namespace

Result<Database> WriteTarget::open(const QString& path) {
    // The open itself may write (the indexes an older file lacks): not before the verdict.
    // Without a verdict the file is put back as it was: the next open looks at it again.
    auto shut = plat::db::FileCheck::beforeOpen(path);
    auto db = Database::open(path);
    Status refused;
    if (!db) {
        refused = metAnotherProgram(db.status()) ? inUse(path) : db.status();
    } else if (const Status look = db->quickCheck(); look.code() == ErrorCode::Damaged) {
        // The look shut the file for good.
        refused = Status(ErrorCode::Damaged, Database::damageNotice(QDir::toNativeSeparators(path)));
    } else if (!look) {
        refused = inUse(path);
    } else {
        return db;
    }
    if (db)
        db->close();
    return refused;
}

bool WriteTarget::toTell(const Status& failure) {
    return failure.code() == ErrorCode::Damaged || failure.code() == ErrorCode::BeingChecked;
}

} // namespace tools
