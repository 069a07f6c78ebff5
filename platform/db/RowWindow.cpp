#include "platform/db/RowWindow.h"

#include "platform/db/SqlFunctions.h"

#include <algorithm>
#include <sqlite3.h>

namespace plat::db {

namespace {

// The pass meets the rows in rowid order; SQLite reads no column of a row the window does
// not hold.
class WindowRows final : public RowFilter, public RowSink {
public:
    WindowRows(std::vector<WantedRow> rows, BlockRows& into, size_t width)
        : rows_(std::move(rows)), into_(into), w_(width) {}

    bool wanted(long long rowid) override {
        if (next_ > 0 && rows_[next_ - 1].key >= rowid) // out of order: looked up
            next_ =
                size_t(std::lower_bound(rows_.begin(), rows_.end(), WantedRow{rowid, 0, 0}) - rows_.begin());
        while (next_ < rows_.size() && rows_[next_].key < rowid)
            ++next_;
        if (next_ >= rows_.size() || rows_[next_].key != rowid)
            return false;
        hit_ = next_++;
        return true;
    }
    void row(int, sqlite3_value** v) override {
        if (hit_ >= rows_.size() || rows_[hit_].key != sqlite3_value_int64(v[0]))
            return;
        const WantedRow& r = rows_[hit_];
        const size_t base = size_t(r.row) * w_;
        for (size_t c = 0; c < w_; ++c)
            captureValue(v[c + 1], into_.cells[base + c], into_.arena);
        into_.rowOf[size_t(r.at)] = r.row;
    }

private:
    std::vector<WantedRow> rows_;
    BlockRows& into_;
    const size_t w_;
    size_t next_ = 0, hit_ = ~size_t(0);
};

} // namespace

int RowWindow::rowsFor(size_t width, size_t textPerRow, int most) {
    const size_t perRow = width * sizeof(RawCell) + sizeof(int) + sizeof(WantedRow) + textPerRow;
    return int(std::clamp<size_t>(kBytes / perRow, kBlockRows, size_t(most)));
}

void RowWindow::forget() {
    if (st_)
        sqlite3_finalize(st_);
    st_ = nullptr;
}

Status RowWindow::read(const RowSource& from, std::vector<WantedRow> wanted, BlockRows& rows) {
    if (!st_) {
        auto st = from.conn.prepareOwned(
            QStringLiteral(
                "SELECT jrows(?1, %1) FROM %2 WHERE rowid BETWEEN ?2 AND ?3 AND jwanted(?4, rowid)")
                .arg(from.columns, from.table));
        if (!st)
            return st.status();
        st_ = st.value();
    }
    const qint64 lo = wanted.front().key, hi = wanted.back().key;
    WindowRows picked(std::move(wanted), rows, from.width);
    Status read;
    if (SqlFunctions::bindRowSink(st_, 1, &picked) != SQLITE_OK ||
        SqlFunctions::bindRowFilter(st_, 4, &picked) != SQLITE_OK)
        read = from.conn.lastError(QStringLiteral("Fehler beim Lesen"));
    sqlite3_bind_int64(st_, 2, lo);
    sqlite3_bind_int64(st_, 3, hi);
    if (read && sqlite3_step(st_) != SQLITE_ROW)
        read = from.conn.lastError(QStringLiteral("Fehler beim Lesen"));
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_); // the window lives no longer than this call
    return read;
}

} // namespace plat::db
