#pragma once

#include "platform/db/BlockRows.h"
#include "platform/db/Status.h"

#include <vector>

namespace plat::db {

// The rows of a stretch of a set in table order (its keys rise, close together): one range
// of rowids read in one statement, each row landing at its place.
class TableOrderBlock {
public:
    TableOrderBlock() = default;
    ~TableOrderBlock() { forget(); }
    TableOrderBlock(const TableOrderBlock&) = delete;
    TableOrderBlock& operator=(const TableOrderBlock&) = delete;

    // Reads the places [a, b) of keys into rows, whose rowOf covers them.
    Status read(const RowSource& from, const std::vector<qint64>& keys, int a, int b, BlockRows& rows);
    // The statement goes: the next read prepares it for the columns wanted then.
    void forget();

private:
    sqlite3_stmt* st_ = nullptr;
};

} // namespace plat::db
