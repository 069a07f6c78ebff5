#pragma once

#include "platform/db/BlockRows.h"
#include "platform/db/Status.h"

#include <vector>

namespace plat::db {

// The rows of a long stretch of a set out of table order, read as one window: one pass over
// the table in rowid order picks them, so each page of the table is read once a window, not
// once for each of its rows. A window holds as many rows as its memory allows, whatever
// their lengths: its rows are sized from those read before, and where its own are longer,
// it ends where its bytes run out.
class RowWindow {
public:
    // The memory one window may take.
    static constexpr size_t kBytes = size_t(32) << 20;

    RowWindow() = default;
    ~RowWindow() { forget(); }
    RowWindow(const RowWindow&) = delete;
    RowWindow& operator=(const RowWindow&) = delete;

    // How many places of width columns a window is planned for, the texts of a row taking
    // about textPerRow bytes; at most most.
    static int rowsFor(size_t width, size_t textPerRow, int most);
    // Reads the wanted rows, in rowid order, into rows, whose rowOf covers the places planned.
    // The window keeps the places nearest where the walk enters it (the first, or the last
    // when it goes backward) that its bytes hold, at least one: rowOf ends up covering those
    // kept places only, and kept tells how many they are.
    Status read(const RowSource& from, std::vector<WantedRow> wanted, bool backward, BlockRows& rows,
                int& kept);
    // The statement goes: the next read prepares it for the columns wanted then.
    void forget();

private:
    sqlite3_stmt* st_ = nullptr;
};

} // namespace plat::db
