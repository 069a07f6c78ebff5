#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace {

// The engine linked is the one whose header the layer was compiled against, the suite's
// own release or a later one, and no library of the system's is loaded beside it.
TEST(Engine, IsTheSuitesOwnRelease) {
    EXPECT_EQ(sqlite3_libversion_number(), SQLITE_VERSION_NUMBER);
    EXPECT_STREQ(sqlite3_sourceid(), SQLITE_SOURCE_ID);
    EXPECT_GE(sqlite3_libversion_number(), SUITE_SQLITE_VERSION_NUMBER);
    // Connections on several threads, each used by one at a time.
    EXPECT_EQ(sqlite3_threadsafe(), 1);
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libsqlite3")) << "a libsqlite3 is loaded";
}

// What the system's library took and another program may have left in a file's schema (its
// tables, views and triggers) or in the statements of the suite: the same answer here.
TEST(Engine, TakesWhatTheSystemsLibraryTook) {
    const struct {
        const char* what;
        const char* sql; // its last statement gives one value
        const char* answer;
    } cases[] = {
        {"text index of the oldest kind, a query with parentheses",
         "CREATE VIRTUAL TABLE t USING fts3(x);"
         "INSERT INTO t VALUES ('Apfel Kuchen'), ('Birne Kuchen'), ('Apfel allein'), ('Birne Torte');"
         "SELECT group_concat(rowid) FROM t WHERE t MATCH '(Apfel OR Birne) AND Kuchen NOT allein'",
         "1,2"},
        {"text index of the older kind, its own check",
         "CREATE VIRTUAL TABLE t USING fts4(x, tokenize=unicode61);"
         "INSERT INTO t VALUES ('Müller Straße');"
         "INSERT INTO t(t) VALUES ('integrity-check');"
         "SELECT count(*) FROM t WHERE t MATCH 'müller'",
         "1"},
        {"spatial index",
         "CREATE VIRTUAL TABLE r USING rtree(id, x0, x1, y0, y1);"
         "INSERT INTO r VALUES (1, 0, 10, 0, 10), (2, 20, 30, 20, 30);"
         "SELECT group_concat(id) FROM r WHERE x0 <= 25 AND x1 >= 25",
         "2"},
        {"math functions",
         "SELECT printf('%.4f', sqrt(16) + pi() + log10(100) + floor(-0.5) + power(2, 3) + mod(7, 4))",
         "19.1416"},
        {"soundex", "SELECT soundex('Robert') || soundex('Rupert')", "R163R163"},
        {"as many bound values", "SELECT ?250000 IS NULL", "1"},
        {"LIMIT on DELETE and UPDATE",
         "CREATE TABLE n (v INTEGER);"
         "INSERT INTO n VALUES (1), (2), (3);"
         "DELETE FROM n ORDER BY v LIMIT 1;"
         "UPDATE n SET v = 0 ORDER BY v DESC LIMIT 1;"
         "SELECT group_concat(v) FROM (SELECT v FROM n ORDER BY v)",
         "0,2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        std::string answer;
        char* error = nullptr;
        const int rc = sqlite3_exec(
            db, c.sql,
            [](void* into, int, char** values, char**) {
                *static_cast<std::string*>(into) = values[0] ? values[0] : "NULL";
                return 0;
            },
            &answer, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        EXPECT_EQ(answer, c.answer);
        sqlite3_free(error);
        sqlite3_close(db);
    }
}

} // namespace
