// The connection's statement cache hands out statements that stay their holder's: a long
// session prepares many texts (every snapshot has texts of its own), and a text may be
// used again while an outer walk still steps it.
#include "platform/db/Connection.h"
#include "tests/support/TestBase.h"

#include <memory>
#include <sqlite3.h>

using namespace plat::db;

namespace {

constexpr int kRows = 12;

class StatementCache : public suite::test::TestBase {
protected:
    void SetUp() override {
        TestBase::SetUp();
        auto made = Connection::open(work("cache.db"), false, true);
        ASSERT_TRUE(made) << made.message().toStdString();
        conn = made.value();
        ASSERT_TRUE(conn->exec("CREATE TABLE Zahlen (n INTEGER PRIMARY KEY)"));
        for (int n = 1; n <= kRows; ++n)
            ASSERT_TRUE(conn->exec("INSERT INTO Zahlen VALUES (?)", {n}));
    }
    void TearDown() override {
        conn->close();
        conn.reset();
        TestBase::TearDown();
    }

    // The next value of the walk, or -1 at its end.
    static int step(sqlite3_stmt* st) {
        return sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    }
    static QList<int> rest(sqlite3_stmt* st) {
        QList<int> out;
        for (int n; (n = step(st)) >= 0;)
            out << n;
        return out;
    }
    static QList<int> from(int first) {
        QList<int> out;
        for (int n = first; n <= kRows; ++n)
            out << n;
        return out;
    }

    std::shared_ptr<Connection> conn;
};

const QString kWalk = QStringLiteral("SELECT n FROM Zahlen WHERE n > ? ORDER BY n");

TEST_F(StatementCache, AWalkGoesOnWhileMoreTextsThanTheCacheHoldsArePrepared) {
    auto walk = conn->prepare(kWalk);
    ASSERT_TRUE(walk);
    sqlite3_stmt* st = walk->get();
    ASSERT_TRUE(Connection::bind(st, {0}));
    QList<int> seen;
    for (int round = 0; round < 4; ++round) {
        seen << step(st);
        // A round of new texts, more than the cache keeps, each run and given back.
        for (int i = 0; i < 120; ++i)
            ASSERT_TRUE(conn->exec(QStringLiteral("SELECT %1, %2").arg(round).arg(i)));
    }
    seen << rest(st);
    EXPECT_EQ(seen, from(1));
}

TEST_F(StatementCache, ATextUsedWithinItsOwnWalkGetsAStatementOfItsOwn) {
    auto outer = conn->prepare(kWalk);
    ASSERT_TRUE(outer);
    ASSERT_TRUE(Connection::bind(outer->get(), {0}));
    QList<int> seen{step(outer->get()), step(outer->get())};
    {
        auto inner = conn->prepare(kWalk);
        ASSERT_TRUE(inner);
        ASSERT_NE(inner->get(), outer->get());
        ASSERT_TRUE(Connection::bind(inner->get(), {5}));
        EXPECT_EQ(rest(inner->get()), from(6));
    }
    seen << rest(outer->get());
    EXPECT_EQ(seen, from(1));
    outer = conn->prepare(kWalk);
    ASSERT_TRUE(outer);
    // Given back reset and without its values: n > Null holds for no row.
    EXPECT_EQ(rest(outer->get()), QList<int>());
}

} // namespace
