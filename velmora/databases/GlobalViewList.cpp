/*
 * Keeps the list of opened databases in a recordset the caller owns, one row per path with the
 * start date and time. Starting a session moves its path to the end by deleting the old rows and
 * adding a new one. The numbers handed out with the lines are what a later removal looks rows up
 * by. These calls move the recordset's current row.
 */
#include "velmora/databases/GlobalViewList.h"

namespace velmora {

using plat::db::Status;

namespace {
const QString kPath = QStringLiteral("FullPathName");
const QString kNumber = QStringLiteral("Numeroatual");
} // namespace

Status GlobalViewList::startSession(plat::db::Recordset& rs, const QString& fullPath, const QDateTime& now) {
    if (!rs.isOpen())
        return Status(plat::db::ErrorCode::NotOpen, QStringLiteral("Die Datenbankliste ist nicht geöffnet."));
    const QString wanted = fullPath.trimmed();
    if (rs.recordCount() > 0) {
        for (Status st = rs.moveFirst(); st && !rs.eof(); st = rs.moveNext()) {
            const QVariant v = rs.value(kPath);
            // Rows with a null path are separators and stay. The comparison ignores outer blanks
            // but not case.
            if (!v.isNull() && v.toString().trimmed() == wanted)
                if (Status del = rs.deleteRecord(); !del)
                    return del;
        }
    }
    Status st = rs.addNew();
    if (st)
        st = rs.setValue(kPath, fullPath);
    // Stored as text, month first: 5 March 2024 becomes "03-05-2024".
    if (st)
        st = rs.setValue(QStringLiteral("Datainicial"), now.date().toString(QStringLiteral("MM-dd-yyyy")));
    if (st)
        st = rs.setValue(QStringLiteral("Horainicial"), now.time().toString(QStringLiteral("HH:mm:ss")));
    if (st)
        st = rs.update();
    // The first failing step skips the others, and the half-filled row is discarded.
    if (!st) {
        rs.cancelUpdate();
        return st;
    }
    return rs.moveLast();
}

QList<GlobalViewList::Line> GlobalViewList::lines(plat::db::Recordset& rs) {
    QList<Line> out;
    if (!rs.isOpen() || rs.recordCount() == 0)
        return out;
    for (Status st = rs.moveFirst(); st && !rs.eof(); st = rs.moveNext()) {
        const QVariant path = rs.value(kPath);
        out.append({path.isNull() ? QString::fromLatin1(kSeparator) : path.toString(),
                    rs.value(kNumber).toLongLong()});
    }
    return out;
}

Status GlobalViewList::removeRow(plat::db::Recordset& rs, qint64 number) {
    if (!rs.isOpen())
        return Status(plat::db::ErrorCode::NotOpen, QStringLiteral("Die Datenbankliste ist nicht geöffnet."));
    Status st = rs.findFirst(QStringLiteral("[Numeroatual] = %1").arg(number));
    // A number that is not found returns the search's own status, so a row already gone is no
    // error.
    if (!st || rs.noMatch())
        return st;
    st = rs.deleteRecord();
    // The deleted row can no longer be current, so the last remaining one takes its place.
    if (st && rs.recordCount() > 0)
        rs.moveLast();
    return st;
}

} // namespace velmora
