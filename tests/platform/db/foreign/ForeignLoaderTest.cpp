/*
 * A table is copied from a foreign source into the program's own database, and the copy is then
 * read back as an ordinary recordset. loadIntoNewFile() takes a source, a table name and the path
 * of a new file and hands back the open database; load() puts table data held in memory into a
 * database that is already open. Both can report progress row by row, and one test uses that call
 * to damage the source halfway. A failed load carries a message and must leave no half-filled
 * table behind.
 */
#include "platform/db/foreign/ForeignLoader.h"
#include "platform/db/foreign/DbfFolderSource.h"
#include "platform/db/foreign/MdbSource.h"
#include "tests/platform/db/foreign/DbfBuilder.h"
#include "tests/support/TestBase.h"

#include <QDateTime>
#include <sqlite3.h>

using plat::db::Database;
using plat::db::FieldType;
using plat::db::ForeignLoader;

namespace {

class ForeignLoaderTest : public suite::test::TestBase {};

TEST_F(ForeignLoaderTest, DbaseTableBecomesOrdinaryRecordset) {
    suite::test::DbfBuilder b;
    b.languageDriver = 0x02;
    b.fields = {
        {"NAME", 'C', 20}, {"BORN", 'D', 8}, {"SALDO", 'N', 10, 2}, {"OK", 'L', 1}, {"NOTES", 'M', 10}};
    b.version = 0x83;
    b.addRecord({"M\x81ller", "19610704", "12.50", "T", "1"});
    // The deleted record is not copied, so the recordset counts two rows and moveNext() goes from
    // Müller straight to the blank record.
    b.addRecord({"weg", "", "", "", ""}, true);
    b.addRecord({"", "", "", "?", ""});
    ASSERT_TRUE(b.write(work("kunden.dbf")));
    // The memo file must share the table's base name and be closed before the load, so that its
    // buffered bytes are in the file when the source reads it.
    QFile memo(work("kunden.dbt"));
    ASSERT_TRUE(memo.open(QIODevice::WriteOnly));
    memo.write(suite::test::dbase3Memo({"Stammkunde"}));
    memo.close();

    plat::db::DbfFolderSource src(workDir());
    auto db = ForeignLoader::loadIntoNewFile(src, "KUNDEN", work("copy.db"));
    ASSERT_TRUE(db) << db.message().toStdString();
    auto rs = db->openRecordset("kunden");
    ASSERT_TRUE(rs) << rs.message().toStdString();
    EXPECT_EQ(rs->recordCount(), 2);
    EXPECT_EQ(rs->field("BORN").type(), FieldType::Date);
    EXPECT_EQ(rs->field("NAME").size(), 20);
    rs->moveFirst();
    EXPECT_EQ(rs->value("NAME").toString(), QStringLiteral("Müller"));
    EXPECT_EQ(rs->value("BORN").toDateTime().date(), QDate(1961, 7, 4));
    EXPECT_DOUBLE_EQ(rs->value("SALDO").toDouble(), 12.5);
    EXPECT_TRUE(rs->value("OK").toBool());
    EXPECT_EQ(rs->value("NOTES").toString(), "Stammkunde");
    rs->moveNext();
    EXPECT_TRUE(rs->value("NAME").isNull());
    EXPECT_TRUE(rs->value("BORN").isNull());
    EXPECT_TRUE(rs->value("OK").isNull());
    db->close();

    // The same source serves a second load; a table it does not have makes the load fail.
    EXPECT_FALSE(ForeignLoader::loadIntoNewFile(src, "nothere", work("none.db")));
}

// The rows come from the file while they are stored: a table cut meanwhile fails the load
// and leaves no working copy that looks complete.
TEST_F(ForeignLoaderTest, ADbaseTableCutWhileItLoadsFailsTheLoad) {
    suite::test::DbfBuilder b;
    b.fields = {{"NAME", 'C', 200}};
    for (int i = 0; i < 2000; ++i)
        b.addRecord({"Zeile " + QByteArray::number(i)});
    ASSERT_TRUE(b.write(work("lang.dbf")));
    plat::db::DbfFolderSource src(workDir());
    int total = 0;
    // The callback cuts the file once the first row is stored, when the loader has already started
    // on the table. The total is kept outside the callback because a failed result has no database
    // to ask; it stays at the 2000 rows known before the cut.
    auto db = ForeignLoader::loadIntoNewFile(src, "lang", work("lang.db"), [&](int done, int all) {
        total = all;
        if (done == 1) {
            QFile cut(work("lang.dbf"));
            cut.resize(cut.size() / 2);
        }
    });
    EXPECT_EQ(total, 2000);
    ASSERT_FALSE(db);
    EXPECT_TRUE(db.message().contains("lang.dbf")) << db.message().toStdString();
}

TEST_F(ForeignLoaderTest, LegacyMdbTableWithUmlautNameLoads) {
    plat::db::MdbSource src;
    ASSERT_TRUE(src.open(copyFixture("legacy-mdb/nwind.mdb")));
    auto db = ForeignLoader::loadIntoNewFile(src, QStringLiteral("Umsätze"), work("u.db"));
    ASSERT_TRUE(db) << db.message().toStdString();
    // The name stands in brackets, the Access way of quoting a name.
    auto rs = db->openRecordset(QStringLiteral("[Umsätze]"));
    ASSERT_TRUE(rs) << rs.message().toStdString();
    EXPECT_GT(rs->recordCount(), 100);
    rs->moveFirst();
    EXPECT_EQ(rs->value("OrderID").toInt(), 10330);
    EXPECT_EQ(rs->value("OrderDate").toDateTime().date(), QDate(1994, 11, 16));
    EXPECT_EQ(rs->value("ShipAddress").toString(),
              QStringLiteral("Carrera 52 con Ave. Bolívar #65-98 Llano Largo"));
    rs->moveNext();
    EXPECT_TRUE(rs->value("ShipRegion").isNull());
}

TEST_F(ForeignLoaderTest, LoadsInOneTransactionWithProgressAndLeavesNothingOnFailure) {
    plat::db::ForeignTableData data;
    // NAME takes three characters. "A0" to "A9" fit, while "zu lang" with its seven makes the
    // table refuse the row further down.
    data.columns = {{"NAME", plat::db::ForeignType::Text, 3}, {"N", plat::db::ForeignType::Long, 4}};
    for (int i = 0; i < 50; ++i)
        data.rows.push_back({QStringLiteral("A%1").arg(i % 10), i});
    auto db = Database::create(work("one.db"), {});
    ASSERT_TRUE(db);
    int commits = 0;
    // SQLite calls the hook at each commit. The lambda counts and then returns 0 through the comma
    // operator; any other result would turn the commit into a rollback.
    sqlite3_commit_hook(
        db->rawHandle(), [](void* n) { return ++*static_cast<int*>(n), 0; }, &commits);
    QList<std::pair<int, int>> steps;
    auto loaded = ForeignLoader::load(data, *db, "T", [&](int done, int total) {
        steps.append({done, total});
    });
    ASSERT_TRUE(loaded) << loaded.message().toStdString();
    EXPECT_EQ(*loaded, 50);
    EXPECT_EQ(commits, 1); // not one commit (and one disk sync) per row
    ASSERT_EQ(steps.size(), 50);
    EXPECT_EQ(steps.front(), std::make_pair(1, 50));
    EXPECT_EQ(steps.back(), std::make_pair(50, 50));

    // A row the table refuses (too long for its column) takes the whole table back.
    data.rows.push_back({QStringLiteral("zu lang"), 1});
    // The bad row is the last of 51, so fifty good ones precede it. Neither they nor the new table
    // U may remain, while T from the earlier load is untouched.
    EXPECT_FALSE(ForeignLoader::load(data, *db, "U"));
    EXPECT_FALSE(db->hasTable("U"));
    EXPECT_TRUE(db->hasTable("T"));
    // The hook holds a pointer to the local counter, so it is taken off before the database closes
    // and the counter goes out of scope.
    sqlite3_commit_hook(db->rawHandle(), nullptr, nullptr);
    db->close();
}

} // namespace
