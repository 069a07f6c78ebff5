// The plain indexes on the key, the planner's date and a chosen sort column: made once in
// writable files, never in read-only ones, read by SQLite for the keys and sort values, and
// without any effect on which rows a set holds or their order.
#include "DbFixture.h"

#include "platform/db/IndexUpkeep.h"
#include "platform/db/OrderIndex.h"
#include "tests/support/AddressDatabase.h"

#include <sqlite3.h>

using namespace plat::db;
using suite::test::DbFixture;
using suite::test::indexesOf;

namespace {

// A shipped table as files made before the indexes hold it.
TableDef withoutIndexes(const char* schema) {
    auto def = schemas::byName(QString::fromLatin1(schema));
    def->orderIndex.clear();
    def->textIndex.clear();
    return def.value();
}

QString plan(Database& db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    QString out;
    if (sqlite3_prepare_v2(db.rawHandle(), (QByteArray("EXPLAIN QUERY PLAN ") + sql).constData(), -1, &st,
                           nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return out;
}

class OrderIndexed : public DbFixture {};

TEST_F(OrderIndexed, OlderFilesGetThemOnTheirFirstWritableOpenReadOnlyOnesStayAsTheyAre) {
    const QString older = work("older.mdb");
    TableDef notes;
    notes.name = "Notizen";
    notes.fields << FieldDef{.name = "Datanacimento", .type = FieldType::Text, .size = 50};
    {
        auto db = Database::create(
            older, {withoutIndexes("AddressRecord"), withoutIndexes("DayEntryRecord"), notes});
        ASSERT_TRUE(db) << db.message().toStdString();
        EXPECT_TRUE(indexesOf(*db, "Adressenstamm").isEmpty());
        db->close();
    }
    {
        auto ro = Database::open(older, OpenMode::ExclusiveReadOnly);
        ASSERT_TRUE(ro) << ro.message().toStdString();
        EXPECT_TRUE(indexesOf(*ro, "Adressenstamm").isEmpty());
        EXPECT_TRUE(indexesOf(*ro, "Plenvo").isEmpty());
        EXPECT_TRUE(ro->ensureOrderIndex("Adressenstamm", "Nachname"));
        EXPECT_TRUE(indexesOf(*ro, "Adressenstamm").isEmpty());
        ro->close();
    }
    auto db = Database::open(older);
    ASSERT_TRUE(db) << db.message().toStdString();
    ASSERT_TRUE(IndexUpkeep::waitIdle()); // made beside the window
    EXPECT_EQ(indexesOf(*db, "Adressenstamm"),
              QStringList{OrderIndex::nameOf("Adressenstamm", "Laufendenummer")});
    EXPECT_EQ(indexesOf(*db, "Plenvo"), QStringList{OrderIndex::nameOf("Plenvo", "Datanacimento")});
    EXPECT_TRUE(indexesOf(*db, "Notizen").isEmpty()); // no table of ours
    EXPECT_EQ(db->tableNames(), (QStringList{"Adressenstamm", "Plenvo", "Notizen"}));

    // A sort column's index carries the column's spelling in the file, and is made once.
    EXPECT_TRUE(db->ensureOrderIndex("Adressenstamm", "nachname"));
    EXPECT_TRUE(db->ensureOrderIndex("Adressenstamm", "NACHNAME"));
    EXPECT_EQ(indexesOf(*db, "Adressenstamm"),
              (QStringList{OrderIndex::nameOf("Adressenstamm", "Laufendenummer"),
                           OrderIndex::nameOf("Adressenstamm", "Nachname")}));
    const Status unknown = db->ensureOrderIndex("Adressenstamm", "Spitzname");
    EXPECT_EQ(unknown.code(), ErrorCode::FieldNotFound);
    EXPECT_EQ(indexesOf(*db, "Adressenstamm").size(), 2);
    db->close();
}

TEST_F(OrderIndexed, SetsHoldTheRowsInTheOrderTheyHaveWithoutThem) {
    auto p = Database::create(work("plain.mdb"), {withoutIndexes("AddressRecord")});
    ASSERT_TRUE(p) << p.message().toStdString();
    Database plain = p.value();
    // The fixture's rows, one taken out so the running numbers have a gap, and a few with
    // names that sort differently by bytes and in German.
    const QStringList cols = {"Laufendenummer", "Nachname", "Geburtstag"};
    const QList<QVariantList> more = {{5, "Zander", "01.01.2000"}, {3000, "Öztürk", "02.02.1990"},
                                      {40, "oeder", "1.1.1990"},   {41, "Müller", QVariant()},
                                      {2, "müller", "01.03.1970"}, {999, "adler", "01.03.1970"}};
    ASSERT_EQ(sqlite3_exec(address.rawHandle(), "DELETE FROM Adressenstamm WHERE Laufendenummer = 123",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (const QVariantList& r : more)
        insert(address, "Adressenstamm", cols, r);
    auto rows = address.openRecordset("SELECT Laufendenummer, Nachname, Vorname, Stadt, Typ, Geburtstag "
                                      "FROM Adressenstamm");
    ASSERT_TRUE(rows);
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        insert(plain, "Adressenstamm",
               {"Laufendenummer", "Nachname", "Vorname", "Stadt", "Typ", "Geburtstag"},
               {rows->value("Laufendenummer"), rows->value("Nachname"), rows->value("Vorname"),
                rows->value("Stadt"), rows->value("Typ"), rows->value("Geburtstag")});
    ASSERT_TRUE(address.ensureOrderIndex("Adressenstamm", "Nachname"));
    ASSERT_TRUE(address.ensureOrderIndex("Adressenstamm", "Geburtstag"));
    ASSERT_TRUE(indexesOf(plain, "Adressenstamm").isEmpty());

    // SQLite reads the keys and a sort column from the indexes, not from the table.
    EXPECT_TRUE(plan(address, "SELECT rowid FROM Adressenstamm ORDER BY rowid").contains("COVERING INDEX"));
    EXPECT_TRUE(plan(address, "SELECT rowid, Nachname FROM Adressenstamm").contains("COVERING INDEX"));

    for (const char* sort : {"", "[Nachname]", "[Nachname] DESC", "[Laufendenummer] DESC", "[Geburtstag]",
                             "CDATE([Geburtstag]) DESC", "[Nachname], [Geburtstag] DESC"}) {
        SCOPED_TRACE(sort);
        QList<int> seen[2];
        int i = 0;
        for (Database* db : {&address, &plain}) {
            auto table = db->openRecordset("Adressenstamm");
            ASSERT_TRUE(table) << table.message().toStdString();
            Recordset set = table.value();
            if (*sort) {
                table->setSort(QString::fromLatin1(sort));
                auto sorted = table->openRecordset();
                ASSERT_TRUE(sorted) << sorted.message().toStdString();
                set = sorted.value();
            }
            seen[i++] = walk(set, "Laufendenummer");
        }
        EXPECT_EQ(seen[0], seen[1]);
        EXPECT_EQ(seen[0].size(), 13);
    }
    plain.close();
}

} // namespace

// A start reads through a small page cache; making a sort column's index there uses the
// usual one and leaves the start's small one as it was.
TEST_F(OrderIndexed, MadeDuringAStartItLeavesTheStartsSmallPageCache) {
    const auto cacheSize = [](Database& db) {
        sqlite3_stmt* st = nullptr;
        qint64 size = 0;
        if (sqlite3_prepare_v2(db.rawHandle(), "PRAGMA cache_size", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            size = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return size;
    };
    auto db = Database::create(work("start.mdb"), {withoutIndexes("AddressRecord")});
    ASSERT_TRUE(db) << db.message().toStdString();
    const qint64 usual = cacheSize(*db);
    db->setSmallPageCache(true);
    const qint64 small = cacheSize(*db);
    EXPECT_GT(small, usual); // negative sizes count KiB
    EXPECT_TRUE(db->ensureOrderIndex("Adressenstamm", "Nachname"));
    EXPECT_EQ(cacheSize(*db), small);
    db->setSmallPageCache(false);
    EXPECT_EQ(cacheSize(*db), usual);
    db->close();
}
