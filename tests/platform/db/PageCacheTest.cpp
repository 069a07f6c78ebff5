// Without a memory map, the program's own open of a file keeps the pages of a table it reads
// again and again (a walk in name order, a search of one column after another): a read once more
// takes nothing from the file. A work that reads the file once keeps the usual small cache, and
// another program's write is seen at the next read all the same. The cache takes memory only as
// it fills, and gives it back when its bound is lowered and when its file closes; work with the
// bound lowered in its middle ends as with SQLite's own cache.
#include "DbFixture.h"

#include "tests/support/CutInsideRead.h"
#include "tests/support/HeldElsewhere.h"

#include <QFile>
#include <random>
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

// The pages kept are the connection's own, held in its cache.
TEST_F(PageCache, KeptPagesStayInTheConnectionsCache) {
    openAgain();
    Recordset rs = byName();
    for (int again = 0; again < 3; ++again)
        remarks(rs);
    int bytes = 0, highest = 0;
    sqlite3_db_status(address.rawHandle(), SQLITE_DBSTATUS_CACHE_USED, &bytes, &highest, 0);
    EXPECT_GT(bytes / 4096, pragma("PRAGMA page_count") / 2);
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

// Writes larger than the cache (pages written out before the commit), a write rolled back, pages
// moved and the file cut short at a commit: what is read afterwards is what was written.
TEST_F(PageCache, WritesBeyondTheCacheMovesAndCutsReadBackWhole) {
    sqlite3* h = address.rawHandle();
    const auto run = [h](const char* sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    };
    const auto rows = [this](const char* where) {
        return pragma(QByteArray("SELECT count(*) FROM Adressenstamm WHERE ").append(where).constData());
    };
    run("PRAGMA cache_size=-256");
    run("BEGIN");
    run("UPDATE Adressenstamm SET Bemerkung = '#' || Bemerkung");
    EXPECT_EQ(rows("Bemerkung LIKE '#%'"), kRows);
    run("ROLLBACK");
    EXPECT_EQ(rows("Bemerkung LIKE '#%'"), 0);
    run("UPDATE Adressenstamm SET Bemerkung = '+' || Bemerkung WHERE Laufendenummer % 2 = 0");
    // Pages move to the front at each commit, the file's end is cut off.
    run("PRAGMA auto_vacuum=FULL");
    run("VACUUM");
    run("DELETE FROM Adressenstamm WHERE Laufendenummer % 3 = 0");
    EXPECT_EQ(rows("Bemerkung LIKE '+%'"), kRows / 2 - kRows / 6);
    EXPECT_EQ(rows("Laufendenummer >= 5000"), kRows - kRows / 3);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
}

// What a statement did: "ok", or the failure's code.
QString ended(int rc) {
    return rc == SQLITE_OK ? QStringLiteral("ok") : QStringLiteral("fail %1").arg(rc);
}

// What SQLite finds of the file's soundness, then its rows, read through a connection of its own.
QByteArray contentOf(const QString& path) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    QByteArray content;
    for (const char* sql :
         {"PRAGMA integrity_check",
          "SELECT Laufendenummer, Nachname, Bemerkung FROM Adressenstamm ORDER BY 1, rowid"}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
            content += sqlite3_errmsg(h);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                content += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, i))) + '|';
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return content;
}

// The same work on two copies of the file: one through this cache, one by a program of SQLite
// alone, with SQLite's own. Transactions larger than the cache, rolled back or committed, with
// the bound lowered and raised again and the memory given back while pages are pinned: each
// statement ends alike, and so do the files.
TEST_F(PageCache, WorkWithItsBoundLoweredMidwayEndsAsWithSQLitesOwnCache) {
    const QString copyPath = work(QStringLiteral("kopie.mdb"));
    ASSERT_TRUE(QFile::copy(addressPath, copyPath));
    sqlite3* h = address.rawHandle();

    const char* const bounds[] = {"PRAGMA cache_size=-65536", "PRAGMA cache_size=-2000",
                                  "PRAGMA cache_size=-256", "PRAGMA cache_size=10", "PRAGMA shrink_memory"};
    std::mt19937 pick(105);
    QStringList work{QStringLiteral("PRAGMA synchronous=OFF"), QStringLiteral("PRAGMA cache_size=-65536"),
                     QStringLiteral("SELECT sum(length(Bemerkung)) FROM Adressenstamm")};
    for (int round = 0; round < 25; ++round) {
        const bool inTransaction = pick() % 4 != 0;
        bool savepoint = false;
        if (inTransaction)
            work << QStringLiteral("BEGIN");
        for (int step = 0; step < 6; ++step) {
            const int n = 2 + int(pick() % 9), from = 5000 + int(pick() % (8000 + round * 100));
            switch (pick() % 6) {
            case 0:
            case 1:
                work << QString::fromLatin1(bounds[pick() % std::size(bounds)]);
                break;
            case 2: // rows longer or shorter: pages split and merge
                work << QStringLiteral(
                            "UPDATE Adressenstamm SET Bemerkung = substr(Bemerkung || Bemerkung, 1, %1) "
                            "WHERE Laufendenummer % %2 = %3")
                            .arg(100 + int(pick() % 3900))
                            .arg(n)
                            .arg(pick() % n);
                break;
            case 3:
                work << QStringLiteral("DELETE FROM Adressenstamm WHERE Laufendenummer BETWEEN %1 AND %2")
                            .arg(from)
                            .arg(from + int(pick() % 300));
                break;
            case 4:
                work << QStringLiteral(
                            "INSERT INTO Adressenstamm (Laufendenummer, Nachname, Bemerkung) "
                            "SELECT Laufendenummer + %1, Nachname || '+', Bemerkung FROM Adressenstamm "
                            "WHERE Laufendenummer BETWEEN %2 AND %3")
                            .arg(10000 + round * 100 + step)
                            .arg(from)
                            .arg(from + 150);
                break;
            case 5: // work undone back to a point in the transaction
                work << (!inTransaction ? QStringLiteral("SELECT count(*) FROM Adressenstamm")
                         : savepoint    ? QStringLiteral("ROLLBACK TO s")
                                        : QStringLiteral("SAVEPOINT s"));
                savepoint = inTransaction;
                break;
            }
        }
        if (inTransaction)
            work << (pick() % 3 ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    }

    int differences = 0;
    {
        suite::test::PlainSqlProgram own(copyPath);
        ASSERT_TRUE(own.ready());
        for (const QString& sql : std::as_const(work)) {
            const QString ours = ended(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr));
            const QString theirs = own.run(sql).section(u' ', 0, 1);
            if (ours != theirs && ++differences <= 5)
                ADD_FAILURE() << sql.toStdString() << ": " << ours.toStdString() << " here, "
                              << theirs.toStdString() << " with SQLite's own cache";
        }
    }
    EXPECT_EQ(differences, 0);
    address.close();
    const QByteArray ours = contentOf(addressPath);
    EXPECT_TRUE(ours.startsWith("ok|")) << ours.left(200).constData();
    const QByteArray theirs = contentOf(copyPath);
    EXPECT_TRUE(ours == theirs) << ours.size() << " bytes here, " << theirs.size()
                                << " with SQLite's own cache";
}

constexpr const char* kInChild = "SUITE_PAGE_CACHE_MEMORY";

// The process's anonymous resident memory, in KiB.
qint64 anonymousKiB() {
    const qint64 bytes = suite::test::anonymousResidentBytes();
    return bytes < 0 ? -1 : bytes / 1024;
}

// A file of the address book's table with rows of names in an order not the table's.
void makeFile(const QString& path, int rows, int remarkLength) {
    auto db = Database::createFromSchema(path, "AddressRecord");
    ASSERT_TRUE(db) << db.message().toStdString();
    sqlite3* h = db->rawHandle();
    sqlite3_exec(h, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(
                  h, "INSERT INTO Adressenstamm (Laufendenummer, Nachname, Bemerkung) VALUES (?, ?, ?)", -1,
                  &st, nullptr),
              SQLITE_OK);
    for (int i = 0; i < rows; ++i) {
        sqlite3_bind_int(st, 1, i + 1);
        sqlite3_bind_text(st, 2,
                          QStringLiteral("Name %1").arg((i * 7919) % rows, 4, 10, QChar(u'0')).toUtf8(), -1,
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, QByteArray(remarkLength, char('a' + i % 26)), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    db->close();
}

class PageCacheMemory : public suite::test::TestBase {};

// Far less than the 64 MiB a cache of the widest bound could hold.
constexpr qint64 kFewKiB = 4 * 1024;

// In a process of its own (run by the tests at the end): memory earlier tests took does not count.
TEST_F(PageCacheMemory, TakenAsUsedAndGivenBackAtTheCloseInAProcessOfItsOwn) {
    if (qEnvironmentVariableIsEmpty(kInChild))
        GTEST_SKIP() << "runs inside TakenAsUsedAndGivenBackAtTheClose";
    const QString small = work(QStringLiteral("klein.mdb"));
    const QString large = work(QStringLiteral("gross.mdb"));
    const qint64 start = anonymousKiB(); // before the process's first file
    ASSERT_GT(start, 0);

    // A small file read once holds no more than its few pages.
    ASSERT_NO_FATAL_FAILURE(makeFile(small, 50, 20));
    {
        auto db = Database::open(small);
        ASSERT_TRUE(db) << db.message().toStdString();
        auto table = db->openRecordset(QStringLiteral("Adressenstamm"));
        ASSERT_TRUE(table) << table.message().toStdString();
        EXPECT_EQ(remarks(*table).size(), 50);
        EXPECT_LT(anonymousKiB() - start, kFewKiB);
    }

    // A file read again and again keeps its pages (some 6 MB) while open, and not after.
    ASSERT_NO_FATAL_FAILURE(makeFile(large, 3000, 2000));
    const qint64 beforeOpen = anonymousKiB();
    {
        auto db = Database::open(large);
        ASSERT_TRUE(db) << db.message().toStdString();
        auto byTable = db->openRecordset(QStringLiteral("Adressenstamm"));
        ASSERT_TRUE(byTable) << byTable.message().toStdString();
        byTable->setSort(QStringLiteral("[Nachname]"));
        auto byName = byTable->openRecordset();
        ASSERT_TRUE(byName) << byName.message().toStdString();
        for (int again = 0; again < 4; ++again)
            EXPECT_EQ(remarks(*byName).size(), 3000);
        EXPECT_GT(anonymousKiB() - beforeOpen, 4 * 1024);
        db->close();
    }
    EXPECT_LT(anonymousKiB() - beforeOpen, 2 * 1024);
}

// A cache filled at the widest bound, its bound lowered to the usual one and to a start's small
// one: the process holds a few MB more than before the open, as with SQLite's own cache.
TEST_F(PageCacheMemory, GivenBackWhenItsBoundIsLoweredInAProcessOfItsOwn) {
    if (qEnvironmentVariableIsEmpty(kInChild))
        GTEST_SKIP() << "runs inside GivenBackWhenItsBoundIsLowered";
    const QString path = work(QStringLiteral("gross.mdb"));
    ASSERT_NO_FATAL_FAILURE(makeFile(path, 36000, 2000)); // some 72 MB
    const qint64 start = anonymousKiB();
    auto db = Database::open(path);
    ASSERT_TRUE(db) << db.message().toStdString();
    sqlite3* h = db->rawHandle();
    const auto run = [h](const char* sql) {
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(h);
    };
    run("PRAGMA cache_size=-65536");
    run("SELECT sum(length(Bemerkung)) FROM Adressenstamm");
    EXPECT_GT(anonymousKiB() - start, 60 * 1024);
    for (const char* lowered : {"PRAGMA cache_size=-2000", "PRAGMA cache_size=-256"}) {
        run(lowered);
        EXPECT_LT(anonymousKiB() - start, 6 * 1024) << lowered;
        // A read of the whole file again stays within the lowered bound.
        run("SELECT sum(length(Bemerkung)) FROM Adressenstamm");
        EXPECT_LT(anonymousKiB() - start, 6 * 1024) << lowered << ", read again";
    }
}

// Runs the test of that name in a process of its own: memory earlier tests took does not count.
void measuredInAProcessOfItsOwn(const char* test) {
    if (!qEnvironmentVariableIsEmpty(kInChild))
        GTEST_SKIP();
#if defined(__SANITIZE_ADDRESS__)
    // Its allocator holds freed memory in quarantine and maps shadow memory: the process's
    // anonymous memory says nothing of the page cache's there.
    GTEST_SKIP() << "not measurable under AddressSanitizer";
#endif
    suite::test::expectPassesInAProcessOfItsOwn(QStringLiteral("PageCacheMemory.") + QLatin1String(test),
                                                kInChild);
}

TEST_F(PageCacheMemory, TakenAsUsedAndGivenBackAtTheClose) {
    measuredInAProcessOfItsOwn("TakenAsUsedAndGivenBackAtTheCloseInAProcessOfItsOwn");
}

TEST_F(PageCacheMemory, GivenBackWhenItsBoundIsLowered) {
    measuredInAProcessOfItsOwn("GivenBackWhenItsBoundIsLoweredInAProcessOfItsOwn");
}

} // namespace
