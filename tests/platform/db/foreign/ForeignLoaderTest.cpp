#include "platform/db/foreign/DbfFolderSource.h"
#include "platform/db/foreign/ForeignLoader.h"
#include "platform/db/foreign/MdbSource.h"
#include "tests/platform/db/foreign/DbfBuilder.h"
#include "tests/support/TestBase.h"

#include <QDateTime>

using plat::db::Database;
using plat::db::FieldType;
using plat::db::ForeignLoader;

namespace {

class ForeignLoaderTest : public suite::test::TestBase {};

TEST_F(ForeignLoaderTest, DbaseTableBecomesOrdinaryRecordset) {
    suite::test::DbfBuilder b;
    b.languageDriver = 0x02;
    b.fields = {{"NAME", 'C', 20}, {"BORN", 'D', 8}, {"SALDO", 'N', 10, 2}, {"OK", 'L', 1}, {"NOTES", 'M', 10}};
    b.version = 0x83;
    b.addRecord({"M\x81ller", "19610704", "12.50", "T", "1"});
    b.addRecord({"weg", "", "", "", ""}, true);
    b.addRecord({"", "", "", "?", ""});
    ASSERT_TRUE(b.write(work("kunden.dbf")));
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

    EXPECT_FALSE(ForeignLoader::loadIntoNewFile(src, "nothere", work("none.db")));
}

TEST_F(ForeignLoaderTest, LegacyMdbTableWithUmlautNameLoads) {
    plat::db::MdbSource src;
    ASSERT_TRUE(src.open(copyFixture("legacy-mdb/nwind.mdb")));
    auto db = ForeignLoader::loadIntoNewFile(src, QStringLiteral("Umsätze"), work("u.db"));
    ASSERT_TRUE(db) << db.message().toStdString();
    auto rs = db->openRecordset(QStringLiteral("[Umsätze]"));
    ASSERT_TRUE(rs) << rs.message().toStdString();
    EXPECT_GT(rs->recordCount(), 100);
    rs->moveFirst();
    EXPECT_EQ(rs->value("OrderID").toInt(), 10330);
    EXPECT_EQ(rs->value("OrderDate").toDateTime().date(), QDate(1994, 11, 16));
    EXPECT_EQ(rs->value("ShipAddress").toString(), QStringLiteral("Carrera 52 con Ave. Bolívar #65-98 Llano Largo"));
    rs->moveNext();
    EXPECT_TRUE(rs->value("ShipRegion").isNull());
}

} // namespace
