#pragma once

#include "platform/db/BlockRows.h"
#include "platform/db/Status.h"

#include <vector>

namespace plat::db {

// The rows of a list of rowids, up to kBlockRows of them, in one statement: an unordered
// stretch of a set (a sorted set), a sparse one (a filter) or the hits of a find, each row
// landing at its place.
class KeyListBlock {
public:
    KeyListBlock() = default;
    ~KeyListBlock() { forget(); }
    KeyListBlock(const KeyListBlock&) = delete;
    KeyListBlock& operator=(const KeyListBlock&) = delete;

    // Reads the wanted rows, in rowid order, into rows.
    Status read(const RowSource& from, const std::vector<WantedRow>& wanted, BlockRows& rows);
    // The statement goes: the next read prepares it for the columns wanted then.
    void forget();

private:
    sqlite3_stmt* st_ = nullptr;
};

} // namespace plat::db
