#pragma once

struct sqlite3;

namespace plat::db {

// The SQL functions that translated criteria call: jcmp (the old comparison: texts
// without case, trailing blanks ignored, German order; numbers by value), jlike (the
// old LIKE), jleft/jright/jmid/jlen/jucase/jlcase/jtrim/jltrim/jrtrim, jtext and jval.
class SqlFunctions {
public:
    static bool registerAll(sqlite3* db);
};

} // namespace plat::db
