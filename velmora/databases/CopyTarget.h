#pragma once

#include "platform/db/Database.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace velmora {

// The address table of another database that entries are copied into: opened and checked
// before anything is copied, one whole row per entry or none.
class CopyTarget {
public:
    using Values = QList<QPair<QString, QVariant>>;

    // Whose word a large file's soundness takes before the copy writes into it.
    enum class WholeFile {
        Read,       // the file is read whole now, before the first row goes in
        CheckedOpen // the program's open file, whose own whole-file check found it sound
    };
    // Opens path and a dynaset on its table; the message names the file when it is no
    // address database of ours, lacks the table, or is damaged.
    static plat::db::Result<CopyTarget> open(const QString& path, const QString& table,
                                             WholeFile whole = WholeFile::Read);
    // Appends one row with these columns. A column the table lacks or refuses, or a
    // refused row, stores nothing; the status names the column.
    plat::db::Status append(const Values& values);
    // Groups the appends that follow into one transaction until commit(): many entries
    // written with one wait for the disk. A failed commit keeps none of the group.
    plat::db::Status begin();
    plat::db::Status commit();
    // Writes the rows of the group appended so far into the file's text index, which else
    // takes all of them at the commit.
    plat::db::Status writeIndexes();
    void close();
    plat::db::Recordset& recordset() { return rs_; }

private:
    plat::db::Database db_;
    plat::db::Recordset rs_;
};

} // namespace velmora
