/*
 * Opens an address database, checks it and adds rows to its table. The opening goes from the file
 * check through the optional whole read to the recordset, and a failure returns a status instead
 * of a target. Rows then go in through append, alone or grouped between begin and commit.
 */
#include "velmora/databases/CopyTarget.h"

#include "velmora/databases/DatabaseSwitch.h"

#include <QDir>

namespace velmora {

using plat::db::Status;

plat::db::Result<CopyTarget> CopyTarget::open(const QString& path, const QString& table, WholeFile whole) {
    bool wholeFileRead = false;
    // Taken before the check reads the file; an early return drops it without keep, which is
    // called once the table is open.
    auto shut = DatabaseSwitch::shutUnlessOpen(path);
    if (Status st = DatabaseSwitch::checkAddressFile(path, table, &wholeFileRead); !st)
        return st;
    CopyTarget t;
    auto db = plat::db::Database::open(path);
    if (!db)
        return db.status();
    // The copy writes at once: a large file is read whole first, not after. The open file
    // was read whole by its own check already; a second read would only hold the window.
    if (Status st = wholeFileRead || whole == WholeFile::CheckedOpen ? Status() : db->quickCheck(); !st) {
        db->close();
        return st.code() == plat::db::ErrorCode::Damaged
                   ? Status(st.code(), plat::db::Database::damageNotice(QDir::toNativeSeparators(path)))
                   : st;
    }
    t.db_ = *db;
    auto rs = t.db_.openRecordset(table);
    if (!rs) {
        t.db_.close();
        return rs.status();
    }
    t.rs_ = *rs;
    if (t.rs_.recordCount() > 0)
        t.rs_.moveLast();
    if (shut)
        shut->keep();
    return t;
}

Status CopyTarget::append(const Values& values) {
    Status st = rs_.addNew();
    for (const auto& [column, value] : values) {
        if (!st)
            break;
        st = rs_.setValue(column, value);
        if (!st)
            st = Status(st.code(), QStringLiteral("Spalte %1: %2").arg(column, st.message()));
    }
    // Reached with the first error or none: the row is stored only when every column was accepted,
    // otherwise it is cancelled below.
    if (st)
        st = rs_.update();
    if (!st)
        rs_.cancelUpdate();
    return st;
}

Status CopyTarget::begin() {
    return db_.beginTransaction(plat::db::IndexWrites::AtCommit);
}

Status CopyTarget::commit() {
    Status st = db_.commitTransaction();
    if (!st)
        db_.rollbackTransaction();
    return st;
}

Status CopyTarget::writeIndexes() {
    return db_.writeWaitingIndexes();
}

void CopyTarget::close() {
    // The recordset belongs to the database, so it closes first.
    rs_.close();
    db_.close();
}

} // namespace velmora
