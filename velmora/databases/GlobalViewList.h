#pragma once

#include "platform/db/Recordset.h"
#include "platform/db/Status.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace velmora {

// The list of known databases in GlobalView.mdb: one row per opened database file, the
// one opened last at the end.
class GlobalViewList {
public:
    struct Line {
        QString text;    // FullPathName, or a separator for an empty row
        qint64 number{}; // Numeroatual
    };
    static constexpr const char* kSeparator = "------------------------";

    // Records the database just opened: older rows of the same path (compared without
    // surrounding blanks, case-sensitive) go, a new row with the start date and time
    // (mm-dd-yyyy, hh:mm:ss) is appended.
    static plat::db::Status startSession(plat::db::Recordset& rs, const QString& fullPath,
                                         const QDateTime& now);
    // The rows as the window lists them, in table order.
    static QList<Line> lines(plat::db::Recordset& rs);
    // Removes the row with this number; ok also when there is none.
    static plat::db::Status removeRow(plat::db::Recordset& rs, qint64 number);
};

} // namespace velmora
