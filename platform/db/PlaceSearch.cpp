#include "platform/db/PlaceSearch.h"

#include "platform/db/Connection.h"
#include "platform/db/LockBudget.h"
#include "platform/db/SqlFunctions.h"

#include <QFile>
#include <algorithm>
#include <sqlite3.h>

namespace plat::db {

namespace {

// So many row numbers a stretch: a few tens of milliseconds of reading.
constexpr qint64 kStretch = 65536;

Status failed(sqlite3* db, const QString& what) {
    const int code = db ? sqlite3_errcode(db) : SQLITE_CANTOPEN;
    const QString said = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return Status(ErrorCode::InUse, QStringLiteral("%1: %2").arg(what, said));
    return Status(code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? ErrorCode::Damaged : ErrorCode::SqlError,
                  QStringLiteral("%1: %2").arg(what, said));
}

} // namespace

Result<std::vector<int>> PlaceSearch::run(LockWait wait, const std::atomic<bool>* stop) const {
    std::vector<int> places;
    if (keys_.empty())
        return places;
    const QString what = QStringLiteral("Fehler bei der Suche");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path_).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        const Status st = failed(db, what);
        sqlite3_close(db);
        return st;
    }
    sqlite3_busy_timeout(db, int(std::max<qint64>(0, LockBudget::deadline(wait).remainingTime())));
    SqlFunctions::registerAll(db);
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT rowid FROM %1 WHERE rowid BETWEEN ? AND ? AND (%2)")
                               .arg(source_, where_)
                               .toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        const Status err = failed(db, what);
        sqlite3_close(db);
        return err;
    }
    const auto [low, high] = std::minmax_element(keys_.begin(), keys_.end());
    std::vector<qint64> hits;
    Status err;
    for (qint64 from = *low; from <= *high && err.isOk(); from += kStretch) {
        if (stop && *stop) {
            err = Status(ErrorCode::Cancelled, QStringLiteral("Die Suche wurde beendet."));
            break;
        }
        sqlite3_bind_int64(st, 1, from);
        sqlite3_bind_int64(st, 2, std::min(*high, from + kStretch - 1));
        if (auto b = Connection::bind(st, params_, 3); !b) {
            err = b;
            break;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            hits.push_back(sqlite3_column_int64(st, 0));
        if (rc != SQLITE_DONE)
            err = failed(db, what);
        // Each stretch is a read of its own: a write waits for one stretch at most.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (!err)
        return err;
    // The hits come in rowid order; the set's keys in the set's order.
    for (size_t p = 0; p < keys_.size(); ++p)
        if (std::binary_search(hits.begin(), hits.end(), keys_[p]))
            places.push_back(int(p));
    return places;
}

} // namespace plat::db
