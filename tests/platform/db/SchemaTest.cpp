/*
 * Checks the database layer from table definition to finished file. A schema looked up by name is
 * compared with the table of a database created from it, and the later tests fill such tables,
 * write the template files and compact address databases. The Schemas tests take their paths and
 * the already open address databases from DbFixture. Calls hand back a result that is tested as
 * true before it is dereferenced, and refusals are compared by their error code.
 */
#include "DbFixture.h"

#include "platform/db/DatabaseCompaction.h"
#include "platform/db/Templates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace plat::db;
using suite::test::DbFixture;

namespace {

class Schemas : public DbFixture {};

// Ordinals count from 0: in GlobalView, with 6 columns, ordinal 0 is FullPathName. A column
// inserted ahead of a named one shifts it and fails the case, even if the count is adjusted to
// match.
TEST_F(Schemas, TablesAreDefinedOnceWithTheirColumnOrder) {
    struct {
        const char* schema;
        const char* table;
        int columns;
        int ordinal;
        const char* nameAtOrdinal;
    } cases[] = {
        {"AddressRecord", "Adressenstamm", 91, 82, "Typ"},
        {"PortugueseAddressRecord", "adressenstamm", 91, 19, "Anotação"},
        {"DayEntryRecord", "Plenvo", 26, 21, "Numeroatual"},
        {"PhoneLogRecord", "Telephone", 7, 1, "PhoneNumber"},
        {"GlobalViewRecord", "GlobalView", 6, 0, "FullPathName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schema);
        auto def = schemas::byName(c.schema);
        ASSERT_TRUE(def);
        EXPECT_EQ(def->name, c.table);
        EXPECT_EQ(def->fields.size(), c.columns);
        EXPECT_EQ(def->fields[c.ordinal].name, QString::fromUtf8(c.nameAtOrdinal));

        // A database made from it reports the same fields in the same order.
        const QString path = work(QString(c.schema) + ".mdb");
        auto db = Database::createFromSchema(path, c.schema);
        ASSERT_TRUE(db) << db.message().toStdString();
        auto stored = db->tableDef(c.table);
        ASSERT_TRUE(stored);
        // Must stop the test on a mismatch, because the loop below indexes both field lists with
        // the same i.
        ASSERT_EQ(stored->fields.size(), def->fields.size());
        for (int i = 0; i < def->fields.size(); ++i) {
            EXPECT_EQ(stored->fields[i].name, def->fields[i].name);
            EXPECT_EQ(stored->fields[i].type, def->fields[i].type) << def->fields[i].name.toStdString();
            EXPECT_EQ(stored->fields[i].size, def->fields[i].size) << def->fields[i].name.toStdString();
        }
    }
    EXPECT_FALSE(schemas::byName("Gibtsnicht"));
}

TEST_F(Schemas, PlannerNumberIsAssignedAtItsOwnOrdinal) {
    auto db = Database::createFromSchema(work("Plenvo.mdb"), "DayEntryRecord");
    ASSERT_TRUE(db);
    auto rs = db->openRecordset("Plenvo");
    ASSERT_TRUE(rs);
    // Sorted by the assigned number, the set ends with the newest row, which is where moveLast has
    // to land below.
    rs->setSort("[Numeroatual] ASC");
    for (const char* day : {"14.03.2026", "15.03.2026"}) {
        ASSERT_TRUE(rs->addNew());
        // Fields are reached by ordinal here and by name in the next lines; both forms have to
        // address the same row buffer.
        ASSERT_TRUE(rs->setValue(13, day));
        ASSERT_TRUE(rs->setValue("Chamada", 18));
        ASSERT_TRUE(rs->setValue("Texto", "8421504"));
        ASSERT_TRUE(rs->update());
    }
    ASSERT_TRUE(rs->moveLast());
    // Ordinal 21 is Numeroatual, as in the case table above. The loop never sets it, so the 2 on
    // the second row comes from the database's own numbering.
    EXPECT_EQ(rs->value(21).toInt(), 2);
    EXPECT_EQ(rs->value(13).toString(), "15.03.2026");
    EXPECT_EQ(rs->value("texto").toInt(), 8421504);
    // The value "x" is wrong for this column too, but without an open edit the missing edit mode
    // is what gets reported.
    EXPECT_EQ(rs->setValue("Chamada", "x").code(), ErrorCode::NotInEditMode);
    ASSERT_TRUE(rs->edit());
    EXPECT_EQ(rs->setValue("Chamada", "x").code(), ErrorCode::TypeMismatch);
    // A number can be refused like text: 18 was accepted above, 40000 is not. Getting TypeMismatch
    // again also shows that the refused "x" did not end the edit.
    EXPECT_EQ(rs->setValue("Chamada", 40000).code(), ErrorCode::TypeMismatch);
}

TEST_F(Schemas, TemplatesAndTableDefs) {
    const QString folder = programDir();
    ASSERT_TRUE(Templates::createMissing("velmora", folder));
    for (const char* f : {"EMPTYMDB.KRD", "velmora.mdb", "Telephone.mdb", "GlobalView.mdb"})
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(f))) << f;
    // Plenvo.mdb is not one of the files createMissing writes.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("Plenvo.mdb")));
    ASSERT_TRUE(Templates::createMissing("velmora", folder)); // nothing left to do

    auto tpl = Database::open(QDir(folder).filePath("EMPTYMDB.KRD"));
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl->tableNames(), QStringList{"Adressenstamm"});
    // Table names match with brackets around them and in any letter case.
    EXPECT_TRUE(tpl->hasTable("[ADRESSENSTAMM]"));

    const QString tools = workDir() + "/tools";
    ASSERT_TRUE(Templates::create("tool-template", tools));
    auto pt = Database::open(tools + "/emptymdb.KRD");
    ASSERT_TRUE(pt);
    auto def = pt->tableDef("adressenstamm");
    ASSERT_TRUE(def);
    EXPECT_GE(def->indexOf("DATANACIMENTO"), 0);
    // Unlike createMissing, create refuses when its file is already there.
    EXPECT_EQ(Templates::create("tool-template", tools).code(), ErrorCode::CannotCreate);
}

TEST_F(Schemas, CompactCopiesIntoANewFile) {
    auto rs = address.openRecordset("Adressenstamm");
    ASSERT_TRUE(rs);
    rs->findFirst("[Laufendenummer] = 57");
    ASSERT_TRUE(rs->deleteRecord());
    const QString dest = work("velmora$.mdb");
    // The source is still open through address at this point, and the deletion just made must
    // already show in the copy.
    ASSERT_TRUE(Database::compact(addressPath, dest));
    auto copy = Database::open(dest);
    ASSERT_TRUE(copy);
    auto crs = copy->openRecordset("Adressenstamm");
    ASSERT_TRUE(crs);
    EXPECT_EQ(walk(*crs, "Laufendenummer"), (QList<int>{12, 120, 123, 130, 131, 137, 1234}));
    // The running numbers go on where they were, not from the last surviving row.
    ASSERT_TRUE(crs->addNew());
    ASSERT_TRUE(crs->update());
    // Goes to the added row by its bookmark before its number is read.
    ASSERT_TRUE(crs->setBookmark(crs->lastModified()));
    EXPECT_EQ(crs->value("Laufendenummer").toInt(), 1235);
    // An existing destination is refused, not overwritten.
    EXPECT_EQ(Database::compact(addressPath, dest).code(), ErrorCode::CannotCreate);
    EXPECT_EQ(Database::compact(work("fehlt.mdb"), work("x.mdb")).code(), ErrorCode::FileNotFound);
}

// The copy is taken only when every table came over with all its rows; then the previous
// file is the backup and the copy has the file's name.
TEST_F(Schemas, CompactionInPlaceChecksTheCopyAndKeepsThePreviousFile) {
    address.close();
    portuguese.close();
    const QString copy = work("kopie.mdb");
    ASSERT_TRUE(Database::compact(addressPath, copy));
    {
        auto db = Database::open(copy);
        ASSERT_TRUE(db);
        auto rs = db->openRecordset("Adressenstamm");
        ASSERT_TRUE(rs);
        ASSERT_TRUE(rs->findFirst("[Laufendenummer] = 57"));
        ASSERT_TRUE(rs->deleteRecord());
        db->close();
    }
    // The copy now lacks row 57, so the comparison has to fail and name the table concerned.
    const Status lacking = DatabaseCompaction::sameContent(addressPath, copy);
    EXPECT_FALSE(lacking);
    EXPECT_TRUE(lacking.message().contains("Adressenstamm")) << lacking.message().toStdString();
    EXPECT_FALSE(DatabaseCompaction::sameContent(addressPath, portuguesePath));

    auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Read before compacting, since afterwards addressPath holds the new copy.
    const QByteArray before = bytes(addressPath);
    const QString backup = work("velmora.bak");
    ASSERT_TRUE(DatabaseCompaction::compactInPlace(addressPath, backup));
    EXPECT_EQ(bytes(backup), before);
    EXPECT_EQ(QDir(QFileInfo(addressPath).absolutePath()).entryList({"*~tmp~*"}, QDir::Files), QStringList());
    // Compared by content, not by bytes: only the backup has to be identical to the earlier file.
    EXPECT_TRUE(DatabaseCompaction::sameContent(backup, addressPath));
}

} // namespace
