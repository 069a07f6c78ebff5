#include "platform/db/ShownEntry.h"

#include <algorithm>

namespace plat::db {

Result<ShownEntry> ShownEntry::read(Recordset& rs) {
    if (!rs.isOpen())
        return Status(ErrorCode::NotOpen, QStringLiteral("Die Tabelle ist nicht geöffnet."));
    const QString mark = rs.bookmark();
    if (mark.isEmpty())
        return Status(ErrorCode::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
    auto row = rs.row();
    if (!row)
        return row.status();
    ShownEntry e;
    e.bookmark_ = mark;
    e.place_ = rs.absolutePosition();
    e.values_ = std::move(row.value());
    return e;
}

Result<RowValues> ShownEntry::now(Recordset& rs) {
    if (isEmpty())
        return Status(ErrorCode::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
    if (rs.editMode() != EditMode::None) {
        // Moving would end the edit; an edit of another row is no command on this entry.
        if (rs.editMode() == EditMode::Add || rs.bookmark() != bookmark_)
            return Status(ErrorCode::NotInEditMode, QStringLiteral("Der Eintrag wird nicht bearbeitet."));
        return rs.row();
    }
    // Read from the file, never from rows read ahead: those serve while the file's counters
    // are unchanged, and another program's write keeps them unchanged until its commit, so
    // only a read under the file's lock says the entry is in use. A move reads its row before
    // it stands there; a set already on the entry reads it without the move, which would look
    // its key up in the whole list.
    rs.forgetReadAhead();
    if (rs.bookmark() != bookmark_) {
        if (auto st = rs.setBookmark(bookmark_); !st) {
            // The bookmark is no longer in the set's list: the entry is gone from it.
            if (st.code() == ErrorCode::InvalidBookmark)
                return Status(ErrorCode::Gone,
                              QStringLiteral("Der Datensatz wurde von einem anderen Programm gelöscht."));
            return st;
        }
    }
    auto row = rs.row();
    if (!row)
        return row.status();
    place_ = rs.absolutePosition();
    values_ = row.value();
    return row;
}

Status ShownEntry::readListAgain(Recordset& rs) {
    const int place = std::max(0, rs.absolutePosition());
    if (auto st = rs.requery(); !st)
        return st;
    const int count = rs.recordCount();
    if (count == 0)
        return Status(ErrorCode::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
    return rs.setAbsolutePosition(std::min(place, count - 1));
}

} // namespace plat::db
