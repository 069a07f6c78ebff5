#pragma once

#include "platform/db/Connection.h"
#include "platform/db/TextArena.h"

#include <QString>
#include <QtGlobal>
#include <string>
#include <type_traits>
#include <vector>

struct sqlite3_stmt;

struct sqlite3_value;

namespace plat::db {

// The rows a walk reads at once, and the most rowids one list of keys names.
inline constexpr int kBlockRows = 256;

// A column value as SQLite gave it; texts and blobs point into an arena.
struct RawCell {
    unsigned char type = 5; // SQLITE_NULL
    quint32 len = 0;
    union {
        qint64 i = 0;
        double d;
        quint64 off;
    };
};
inline constexpr unsigned char kTextCell = 3; // SQLITE_TEXT
inline constexpr unsigned char kNullCell = 5; // SQLITE_NULL

// The value into the cell; a text or blob is appended to the arena (a string for a value or
// two read on their own).
void captureValue(sqlite3_value* v, RawCell& cell, TextArena& arena);
void captureValue(sqlite3_value* v, RawCell& cell, std::string& arena);
void captureColumn(sqlite3_stmt* st, int column, RawCell& cell, TextArena& arena);
void captureColumn(sqlite3_stmt* st, int column, RawCell& cell, std::string& arena);

// The rows read for a stretch of places of a set: for each place its row among the cells
// (width cells a row, one row after the other), or one of the marks below.
struct BlockRows {
    static constexpr int kRowGone = -1;    // asked for, but its row has gone
    static constexpr int kRowNotRead = -2; // between the hits of a find: not read

    std::vector<RawCell> cells;
    TextArena arena;
    std::vector<int> rowOf;

    // Room for so many cells and places. A buffer too small is taken anew; for a window
    // (exact) also one much larger, and a sixteenth more than asked, so that the windows
    // after, of about as many places, use the same.
    void fit(size_t cellCount, size_t places, bool exact) {
        const auto fitOne = [exact](auto& v, size_t n) {
            if (v.capacity() < n || (exact && v.capacity() > n + n / 8)) {
                std::remove_reference_t<decltype(v)>().swap(v);
                v.reserve(exact ? n + n / 16 : n);
            }
        };
        fitOne(cells, cellCount);
        fitOne(rowOf, places);
    }
    // Buffers too large to keep beside a small block go.
    void dropIfOver(size_t bytes) {
        if (cells.capacity() * sizeof(RawCell) + arena.capacity() > bytes)
            release();
    }
    // Every buffer goes back. (An empty vector assigned would keep the buffer.)
    void release() {
        std::vector<RawCell>().swap(cells);
        arena.release();
        std::vector<int>().swap(rowOf);
    }
};

// A row to read: its rowid, its place among the places read and its row among the cells.
struct WantedRow {
    qint64 key;
    int at, row;
    bool operator<(const WantedRow& o) const { return key < o.key; }
};

// Where rows are read from: the columns ("rowid,..."), width of them after the rowid, of a
// table or a snapshot's copy, through the set's connection.
struct RowSource {
    Connection& conn;
    const QString& columns;
    const QString& table;
    size_t width;
};

} // namespace plat::db
