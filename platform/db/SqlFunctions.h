#pragma once

struct sqlite3;

namespace plat::db {

// The SQL functions that translated criteria call: jcmp (the old comparison: texts
// without case, trailing blanks ignored, German order; numbers by value), jlike (the
// old LIKE), jleft/jright/jmid/jlen/jucase/jlcase/jtrim/jltrim/jrtrim, jtext and jval;
// jeq is jcmp's equality alone, jlefteq(a, n, b) is jeq(jleft(a, n), b) in one call.
class SqlFunctions {
public:
    static bool registerAll(sqlite3* db);
};

} // namespace plat::db
