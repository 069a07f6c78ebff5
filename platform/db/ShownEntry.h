#pragma once

// The entry a window shows, kept as one thing: its bookmark in the window's set, its place
// there and every field as read whole at that moment. Only the window's one show function
// makes it. A command on "the current entry" never takes the set's current row on trust
// (a search, a list or a failed way back may have moved the set): it asks for the entry as
// the file holds it now.
//
//   // the show function, after a move:
//   auto read = ShownEntry::read(rs);
//   if (!read) ... say why; the entry shown before stays
//   shown = *read; fill the window from shown.values();
//
//   // "Löschen":
//   auto now = shown.now(rs);     // back to the entry, read whole from the file; the set stands on it
//   if (now.code() == ErrorCode::Gone) { say so; ShownEntry::readListAgain(rs); show; }
//   else if (!now) { say why (in use); act on nothing }
//   else ask with now->text("Nachname") ..., then act on the set's current row.

#include "platform/db/Recordset.h"
#include "platform/db/Status.h"

#include <QString>

namespace plat::db {

class ShownEntry {
public:
    ShownEntry() = default;

    // The set's current row, read whole; the set does not move. NoCurrentRecord without a
    // current row, Gone when another program deleted it, InUse while another program
    // holds the file.
    static Result<ShownEntry> read(Recordset& rs);

    bool isEmpty() const { return bookmark_.isEmpty(); }
    const QString& bookmark() const { return bookmark_; }
    int place() const { return place_; } // 0-based, in the set's order when it was shown
    const RowValues& values() const { return values_; }
    QString text(const QString& field) const { return values_.text(field); }

    // Puts the set back on the entry and reads it whole as the file holds it now; the kept
    // values become that read. Gone: another program deleted it (the set stands on its gap,
    // for readListAgain). Any other failure (InUse): the set stays where it was, and nothing
    // may act on it. During an edit of this entry, the edit's row; of another row: NotInEditMode.
    Result<RowValues> now(Recordset& rs);

    // After a row was found gone: the set's list read again, the set on the entry now at the
    // place the gone one had (the last one when it was at the end). NoCurrentRecord when the
    // list is empty now.
    static Status readListAgain(Recordset& rs);

private:
    QString bookmark_;
    int place_ = -1;
    RowValues values_;
};

} // namespace plat::db
