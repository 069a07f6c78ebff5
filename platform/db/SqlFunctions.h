#pragma once

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace plat::db {

// Takes the rows of "SELECT jrows(?, a, b, ...) FROM ...", with the sink bound to the first
// parameter (bindRowSink): SQLite hands each row's values straight to the sink inside one
// step, which costs a third less than stepping out for every row of a large read.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void row(int count, sqlite3_value** values) = 0;
};

// Decides "jwanted(?, rowid)" in a WHERE clause, with the filter bound to its first
// parameter (bindRowFilter): SQLite reads no column of a row the filter refuses.
class RowFilter {
public:
    virtual ~RowFilter() = default;
    virtual bool wanted(long long rowid) = 0;
};

// The SQL functions that translated criteria call: jcmp (the old comparison: texts
// without case, trailing blanks ignored, German order; numbers by value), jlike (the
// old LIKE), jleft/jright/jmid/jlen/jucase/jlcase/jtrim/jltrim/jrtrim, jtext and jval;
// jeq is jcmp's equality alone, jlefteq(a, n, b) is jeq(jleft(a, n), b) in one call.
class SqlFunctions {
public:
    static bool registerAll(sqlite3* db);
    static int bindRowSink(sqlite3_stmt* st, int index, RowSink* sink);
    static int bindRowFilter(sqlite3_stmt* st, int index, RowFilter* filter);
};

} // namespace plat::db
