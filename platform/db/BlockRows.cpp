#include "platform/db/BlockRows.h"

#include <sqlite3.h>

namespace plat::db {

namespace {

template <class Arena> void capture(sqlite3_value* v, RawCell& cell, Arena& arena) {
    static_assert(kTextCell == SQLITE_TEXT && kNullCell == SQLITE_NULL);
    cell.type = static_cast<unsigned char>(sqlite3_value_type(v));
    switch (cell.type) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        cell.i = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        cell.d = sqlite3_value_double(v);
        break;
    default: {
        const void* p = cell.type == SQLITE_BLOB ? sqlite3_value_blob(v) : sqlite3_value_text(v);
        cell.len = quint32(sqlite3_value_bytes(v));
        cell.off = arena.size();
        arena.append(static_cast<const char*>(p), cell.len);
    }
    }
}

} // namespace

void captureValue(sqlite3_value* v, RawCell& cell, TextArena& arena) {
    capture(v, cell, arena);
}

void captureValue(sqlite3_value* v, RawCell& cell, std::string& arena) {
    capture(v, cell, arena);
}

// The column is looked up once and read as a value: our connections are opened without locks
// and used by one thread, so the value calls need none of the column calls' care.
void captureColumn(sqlite3_stmt* st, int column, RawCell& cell, TextArena& arena) {
    capture(sqlite3_column_value(st, column), cell, arena);
}

void captureColumn(sqlite3_stmt* st, int column, RawCell& cell, std::string& arena) {
    capture(sqlite3_column_value(st, column), cell, arena);
}

} // namespace plat::db
