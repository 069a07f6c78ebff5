/*
 * Fetches a run of rows with one rowid range query and merges them against the key list, since
 * both rise. The prepared statement is kept and bound anew by each read until forget() finalizes
 * it.
 */
#include "platform/db/TableOrderBlock.h"

#include <sqlite3.h>

namespace plat::db {

void TableOrderBlock::forget() {
    if (st_)
        sqlite3_finalize(st_);
    st_ = nullptr;
}

Status TableOrderBlock::read(const RowSource& from, const std::vector<qint64>& keys, int a, int b,
                             BlockRows& rows) {
    if (!st_) {
        auto st = from.conn.prepareOwned(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid BETWEEN ? AND ? ORDER BY rowid")
                .arg(from.columns, from.table));
        if (!st)
            return st.status();
        st_ = st.value();
    }
    const size_t w = from.width;
    sqlite3_bind_int64(st_, 1, keys[size_t(a)]);
    // b is exclusive, so the stretch must hold at least one key.
    sqlite3_bind_int64(st_, 2, keys[size_t(b - 1)]);
    int i = a;
    int rc;
    while ((rc = sqlite3_step(st_)) == SQLITE_ROW && i < b) {
        const qint64 rowid = sqlite3_column_int64(st_, 0);
        // For keys 4, 7, 9 and rows 4, 5, 9: row 5 is skipped, row 9 passes over 7 and lands at
        // place 2; place 1 keeps the rowOf it came with.
        while (i < b && keys[size_t(i)] < rowid)
            ++i; // a key whose row has gone
        if (i >= b)
            break;
        if (keys[size_t(i)] != rowid)
            continue; // a row outside the set
        const size_t base = size_t(i - a) * w;
        for (size_t c = 0; c < w; ++c)
            captureColumn(st_, int(c) + 1, rows.cells[base + c], rows.arena);
        rows.rowOf[size_t(i - a)] = i - a;
        ++i;
    }
    // SQLITE_ROW remains when the places ran out first, which is no failure.
    const bool failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
    Status err = failed ? from.conn.lastError(QStringLiteral("Fehler beim Lesen")) : Status();
    sqlite3_reset(st_);
    return err;
}

} // namespace plat::db
