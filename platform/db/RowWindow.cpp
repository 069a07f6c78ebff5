#include "platform/db/RowWindow.h"

#include "platform/db/SqlFunctions.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace plat::db {

namespace {

// What a window holds for each place besides its cells and texts: its place in the block,
// the row wanted, its texts' length and its turn among the rows taken.
constexpr size_t kPlaceBytes = sizeof(int) + sizeof(WantedRow) + 2 * sizeof(quint32);

// The pass meets the rows in rowid order; SQLite reads no column of a row the window does
// not hold. The places nearest the walk are kept: when the texts outgrow the window's bytes,
// the farthest rows held go, and no row beyond them is taken any more.
class WindowRows final : public RowFilter, public RowSink {
public:
    WindowRows(std::vector<WantedRow> rows, BlockRows& into, size_t width, bool backward, size_t textBytes)
        : rows_(std::move(rows)), into_(into), w_(width), backward_(backward),
          places_(int(into.rowOf.size())), limit_(places_), budget_(textBytes), length_(size_t(places_)) {
        taken_.reserve(rows_.size());
    }

    // How many places the window keeps, nearest first.
    int kept() const { return limit_; }

    bool wanted(long long rowid) override {
        if (next_ > 0 && rows_[next_ - 1].key >= rowid) // out of order: looked up
            next_ =
                size_t(std::lower_bound(rows_.begin(), rows_.end(), WantedRow{rowid, 0, 0}) - rows_.begin());
        while (next_ < rows_.size() && rows_[next_].key < rowid)
            ++next_;
        if (next_ >= rows_.size() || rows_[next_].key != rowid)
            return false;
        hit_ = next_++;
        return distance(rows_[hit_]) < limit_;
    }

    void row(int, sqlite3_value** v) override {
        if (hit_ >= rows_.size() || rows_[hit_].key != sqlite3_value_int64(v[0]))
            return;
        const WantedRow& r = rows_[hit_];
        const int d = distance(r);
        if (d >= limit_)
            return;
        size_t length = 0;
        for (size_t c = 1; c <= w_; ++c)
            if (const int type = sqlite3_value_type(v[c]); type == SQLITE_TEXT || type == SQLITE_BLOB)
                length += size_t(sqlite3_value_bytes(v[c]));
        if (held_ + length > budget_) {
            // The farthest rows go, an eighth of the bytes beyond what this one needs, so that
            // the texts left behind are moved together seldom.
            while (limit_ > d + 1 && held_ + length + budget_ / 8 > budget_)
                dropFarthest();
            if (held_ + length > budget_ && d > 0) {
                limit_ = d; // the farthest row of all: the window ends before it
                return;
            }
        }
        makeRoom(length);
        const size_t base = size_t(r.row) * w_;
        for (size_t c = 0; c < w_; ++c)
            captureValue(v[c + 1], into_.cells[base + c], into_.arena);
        into_.rowOf[size_t(r.at)] = r.row;
        length_[size_t(d)] = quint32(length);
        held_ += length;
        taken_.push_back(quint32(hit_));
    }

    // The texts of the rows no longer held leave the arena.
    void compact() {
        if (dropped_ == 0)
            return;
        char* arena = into_.arena.data();
        size_t to = 0, left = 0;
        for (const quint32 t : taken_) {
            const WantedRow& r = rows_[t];
            if (distance(r) >= limit_)
                continue;
            taken_[left++] = t;
            for (size_t c = 0; c < w_; ++c) {
                RawCell& cell = into_.cells[size_t(r.row) * w_ + c];
                if (cell.type != SQLITE_TEXT && cell.type != SQLITE_BLOB)
                    continue;
                std::memmove(arena + to, arena + cell.off, cell.len);
                cell.off = to;
                to += cell.len;
            }
        }
        taken_.resize(left);
        into_.arena.shorten(to);
        dropped_ = 0;
    }

private:
    // How far the row's place lies from where the walk enters the window.
    int distance(const WantedRow& r) const { return backward_ ? places_ - 1 - r.at : r.at; }

    void dropFarthest() {
        --limit_;
        held_ -= length_[size_t(limit_)];
        dropped_ += length_[size_t(limit_)];
        length_[size_t(limit_)] = 0;
    }

    // Room in the arena for length more bytes: the texts of rows no longer held go first. Its
    // bytes are taken when the window begins; only a single row longer than all of them, the
    // one where the walk enters the window, makes it grow.
    void makeRoom(size_t length) {
        if (into_.arena.size() + length > into_.arena.capacity())
            compact();
    }

    std::vector<WantedRow> rows_;
    BlockRows& into_;
    const size_t w_;
    const bool backward_;
    const int places_;
    int limit_;                   // the places nearer than this are wanted
    const size_t budget_;         // the bytes the texts may take
    size_t held_ = 0;             // the texts' bytes of the rows held
    size_t dropped_ = 0;          // the texts' bytes in the arena of rows no longer held
    std::vector<quint32> length_; // by distance: the texts' bytes of the row held there
    std::vector<quint32> taken_;  // the rows taken, by their place in rows_, in the arena's order
    size_t next_ = 0, hit_ = ~size_t(0);
};

} // namespace

int RowWindow::rowsFor(size_t width, size_t textPerRow, int most) {
    // The texts are planned an eighth longer than those before, and the cells and the rest of
    // a place take at most three quarters of the bytes: a window whose rows are a little
    // longer still holds all its places, and one of much longer rows a few of them at least.
    const size_t fixed = width * sizeof(RawCell) + kPlaceBytes;
    const size_t rows = std::min(kBytes / (fixed + textPerRow + textPerRow / 8), kBytes / 4 * 3 / fixed);
    return int(std::min(rows, size_t(most)));
}

void RowWindow::forget() {
    if (st_)
        sqlite3_finalize(st_);
    st_ = nullptr;
}

Status RowWindow::read(const RowSource& from, std::vector<WantedRow> wanted, bool backward, BlockRows& rows,
                       int& kept) {
    if (!st_) {
        auto st = from.conn.prepareOwned(
            QStringLiteral(
                "SELECT jrows(?1, %1) FROM %2 WHERE rowid BETWEEN ?2 AND ?3 AND jwanted(?4, rowid)")
                .arg(from.columns, from.table));
        if (!st)
            return st.status();
        st_ = st.value();
    }
    const size_t fixed = rows.rowOf.size() * (from.width * sizeof(RawCell) + kPlaceBytes);
    const size_t textBytes = kBytes - std::min(fixed, kBytes / 4 * 3);
    // As the cells: a sixteenth more, so that the windows after keep the same memory.
    if (rows.arena.capacity() < textBytes || rows.arena.capacity() > textBytes + textBytes / 8) {
        rows.arena.release();
        rows.arena.reserve(textBytes + textBytes / 16);
    }
    const qint64 lo = wanted.front().key, hi = wanted.back().key;
    WindowRows picked(std::move(wanted), rows, from.width, backward, textBytes);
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
    if (!read)
        return read;
    picked.compact();
    kept = picked.kept();
    if (backward)
        rows.rowOf.erase(rows.rowOf.begin(), rows.rowOf.end() - kept);
    else
        rows.rowOf.resize(size_t(kept));
    return read;
}

} // namespace plat::db
