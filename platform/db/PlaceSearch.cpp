#include "platform/db/PlaceSearch.h"

#include "platform/db/BesideWork.h"
#include "platform/db/Connection.h"
#include "platform/db/LockBudget.h"

#include <algorithm>
#include <sqlite3.h>

namespace plat::db {

namespace {

// So many row numbers a stretch: a few tens of milliseconds of reading.
constexpr qint64 kStretch = 65536;

} // namespace

Result<std::vector<int>> PlaceSearch::run(LockWait wait, BesideStop* stop) const {
    std::vector<int> places;
    if (keys_.empty())
        return places;
    BesideStop never;
    BesideStop& stopping = stop ? *stop : never;
    const std::atomic<bool>& stopped = stopping.flag();
    const auto cancelled = [] {
        return Status(ErrorCode::Cancelled, QStringLiteral("Die Suche wurde beendet."));
    };
    // A connection of its own: it takes the file into use as every open does, and a stop
    // ends its waits and its statements at once.
    auto opened = Connection::openAside(path_, wait, stopping);
    if (!opened)
        return stopped ? cancelled() : opened.status();
    Connection& c = *opened.value();
    const QString what = QStringLiteral("Fehler bei der Suche");
    auto prepared = c.prepareOwned(
        QStringLiteral("SELECT rowid FROM %1 WHERE rowid BETWEEN ? AND ? AND (%2)").arg(source_, where_));
    if (!prepared)
        return stopped ? cancelled() : prepared.status();
    sqlite3_stmt* st = prepared.value();
    const auto [low, high] = std::minmax_element(keys_.begin(), keys_.end());
    std::vector<qint64> hits;
    Status err;
    for (qint64 from = *low; from <= *high && err.isOk(); from += kStretch) {
        if (stopped) {
            err = cancelled();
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
            err = stopped ? cancelled() : c.lastError(what);
        // Each stretch is a read of its own: a write waits for one stretch at most.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    c.close();
    if (!err)
        return err;
    // The hits come in rowid order; the set's keys in the set's order.
    for (size_t p = 0; p < keys_.size(); ++p)
        if (std::binary_search(hits.begin(), hits.end(), keys_[p]))
            places.push_back(int(p));
    return places;
}

} // namespace plat::db
