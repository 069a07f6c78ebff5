#include "platform/db/KeyListBlock.h"

#include <QStringList>
#include <algorithm>
#include <sqlite3.h>

namespace plat::db {

void KeyListBlock::forget() {
    if (st_)
        sqlite3_finalize(st_);
    st_ = nullptr;
}

Status KeyListBlock::read(const RowSource& from, const std::vector<WantedRow>& wanted, BlockRows& rows) {
    // Such rows lie on pages all over the file, each read for many blocks: a walk in table
    // order reads each page once, and leaves the cache as it is.
    from.conn.widenCacheWhenReadAgain();
    if (!st_) {
        QStringList marks;
        for (int i = 0; i < kBlockRows; ++i)
            marks << QStringLiteral("?");
        auto st = from.conn.prepareOwned(QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3)")
                                             .arg(from.columns, from.table, marks.join(u',')));
        if (!st)
            return st.status();
        st_ = st.value();
    }
    const size_t w = from.width;
    sqlite3_clear_bindings(st_);
    for (size_t i = 0; i < wanted.size(); ++i)
        sqlite3_bind_int64(st_, int(i) + 1, wanted[i].key);
    int rc;
    while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
        const qint64 rowid = sqlite3_column_int64(st_, 0);
        const auto it = std::lower_bound(wanted.begin(), wanted.end(), WantedRow{rowid, 0, 0});
        if (it == wanted.end() || it->key != rowid)
            continue;
        const size_t base = size_t(it->row) * w;
        for (size_t c = 0; c < w; ++c)
            captureColumn(st_, int(c) + 1, rows.cells[base + c], rows.arena);
        rows.rowOf[size_t(it->at)] = it->row;
    }
    const bool failed = rc != SQLITE_DONE;
    Status err = failed ? from.conn.lastError(QStringLiteral("Fehler beim Lesen")) : Status();
    sqlite3_reset(st_);
    return err;
}

} // namespace plat::db
