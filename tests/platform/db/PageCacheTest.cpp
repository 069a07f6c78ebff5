// Without a memory map, the program's own open of a file keeps the pages of a table it reads
// again and again (a walk in name order, a search of one column after another): a read once more
// takes nothing from the file. A work that reads the file once keeps the usual small cache, and
// another program's write is seen at the next read all the same.
#include "DbFixture.h"

#include "tests/support/HeldElsewhere.h"

#include <sqlite3.h>
#include <utility>

using namespace plat::db;
using suite::test::DbFixture;

namespace {

// The first letter of every row's remark, in the set's order.
QString remarks(Recordset& rs) {
    QString seen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        seen += rs.text("Bemerkung").left(1);
    return seen;
}

class PageCache : public DbFixture {
protected:
    // Some 6 MB of rows, three times SQLite's usual page cache, in an order of names that is
    // not the table's.
    static constexpr int kRows = 3000;

    void SetUp() override {
        DbFixture::SetUp();
        sqlite3_exec(address.rawHandle(), "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kRows; ++i)
            insert(address, "Adressenstamm", {"Laufendenummer", "Nachname", "Stadt", "Bemerkung"},
                   {5000 + i, QStringLiteral("Name %1").arg((i * 7919) % kRows, 4, 10, QChar(u'0')),
                    i % 2 ? QStringLiteral("Köln") : QStringLiteral("Berlin"),
                    QString(2000, QChar(u'a' + i % 26))});
        sqlite3_exec(address.rawHandle(), "COMMIT", nullptr, nullptr, nullptr);
    }

    // Pages SQLite had to read from the file since the last call (or the open).
    int pagesRead() {
        int now = 0, highest = 0;
        sqlite3_db_status(address.rawHandle(), SQLITE_DBSTATUS_CACHE_MISS, &now, &highest, 0);
        return now - std::exchange(seen_, now);
    }

    void openAgain() {
        address.close();
        address = Database::open(addressPath).value();
        seen_ = 0;
    }

    int seen_ = 0;

    qint64 pragma(const char* sql) {
        sqlite3_stmt* st = nullptr;
        qint64 value = 0;
        if (sqlite3_prepare_v2(address.rawHandle(), sql, -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return value;
    }

    Recordset byName() {
        auto table = address.openRecordset("Adressenstamm");
        EXPECT_TRUE(table) << table.message().toStdString();
        table->setSort("[Nachname]");
        auto sorted = table->openRecordset();
        EXPECT_TRUE(sorted) << sorted.message().toStdString();
        return sorted.value();
    }
};

struct ReadCase {
    const char* name;
    QString (*read)(Recordset&);
};

const ReadCase kReads[] = {
    {"WalkInNameOrder", [](Recordset& rs) { return remarks(rs); }},
    {"SearchOfOneColumnAfterAnother",
     [](Recordset& rs) {
         QString found;
         for (const char* column : {"Bemerkung", "Stadt", "Nachname"}) {
             auto hits = rs.findAll(QStringLiteral("LEFT([%1], 2) = 'Kö'").arg(QLatin1String(column)));
             EXPECT_TRUE(hits) << hits.message().toStdString();
             found += QString::number(hits ? int(hits->size()) : -1) + u' ';
         }
         return found;
     }},
};

// Once the open has read more pages than the file holds, the same work again takes nothing
// from the file.
TEST_F(PageCache, AReadOfTheWholeTableAgainTakesNothingFromTheFile) {
    const qint64 filePages = pragma("PRAGMA page_count");
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.name);
        openAgain();
        Recordset rs = byName();
        const QString first = c.read(rs);
        qint64 read = pagesRead();
        for (int again = 0; again < 8 && read <= filePages; ++again) {
            EXPECT_EQ(c.read(rs), first);
            read += pagesRead();
        }
        EXPECT_EQ(c.read(rs), first);
        pagesRead();
        EXPECT_EQ(c.read(rs), first);
        EXPECT_EQ(pagesRead(), 0);
    }
}

// The pages kept come from the process's reserved range, not from the heap page by page.
TEST_F(PageCache, KeptPagesComeFromTheReservedRange) {
    openAgain();
    Recordset rs = byName();
    int before = 0, highest = 0;
    sqlite3_status(SQLITE_STATUS_PAGECACHE_USED, &before, &highest, 0);
    for (int again = 0; again < 3; ++again)
        remarks(rs);
    int after = 0;
    sqlite3_status(SQLITE_STATUS_PAGECACHE_USED, &after, &highest, 0);
    EXPECT_GT(after - before, pragma("PRAGMA page_count") / 2);
}

// A walk in table order reads each page once: fresh memory for every page would cost more than
// the reads through the usual cache's buffers.
TEST_F(PageCache, AWorkThatReadsTheFileOnceKeepsTheUsualCache) {
    openAgain();
    const qint64 usual = pragma("PRAGMA cache_size");
    ASSERT_GT(pragma("PRAGMA page_count") * 4096, -3 * 1024 * usual); // three times the cache
    auto table = address.openRecordset("Adressenstamm");
    ASSERT_TRUE(table) << table.message().toStdString();
    EXPECT_EQ(remarks(*table).size(), kRows); // the fixture's rows have no remark
    EXPECT_GT(pagesRead(), -1024 * usual / 4096);
    EXPECT_EQ(pragma("PRAGMA cache_size"), usual);
}

// The pages kept are SQLite's own, which it drops when the file's change counter moved.
TEST_F(PageCache, AnotherProgramsWriteIsSeenAtTheNextRead) {
    Recordset rs = byName();
    const QString before = remarks(rs);
    suite::test::PlainSqlProgram other(addressPath);
    ASSERT_TRUE(other.ready());
    ASSERT_EQ(other.run("UPDATE Adressenstamm SET Bemerkung = 'Z' || Bemerkung WHERE Nachname = 'Name 0000'"),
              "ok");
    pagesRead();
    const QString after = remarks(rs);
    EXPECT_GT(pagesRead(), 0);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.count(u'Z'), 1);
    EXPECT_EQ(after.front(), u'Z'); // "Name 0000" comes first
}

} // namespace
