/*
 * Access files are read through MdbSource: open() first, then tableNames() for the list or
 * readTable() for one table with its columns and rows. The fixtures are a Jet 3 and a Jet 4 file,
 * and known cells are compared after a column's position has been looked up by name. Failures come
 * back as false or an empty list, with the reason in lastError().
 */
#include "platform/db/foreign/MdbSource.h"
#include "tests/support/TestBase.h"

#include <QDateTime>

using plat::db::ForeignType;
using plat::db::MdbSource;

namespace {

class MdbSourceTest : public suite::test::TestBase {};

// Gives the position of a column, which also serves as the index into each row, since rows hold
// their values in column order. The name must match exactly, case included; -1 means there is no
// such column.
int indexOf(const plat::db::ForeignTableData& data, const QString& column) {
    for (size_t i = 0; i < data.columns.size(); ++i)
        if (data.columns[i].name == column)
            return static_cast<int>(i);
    return -1;
}

TEST_F(MdbSourceTest, ListsUserTablesOfJet3File) {
    MdbSource src;
    ASSERT_TRUE(src.open(copyFixture("legacy-mdb/nwind.mdb"))) << src.lastError().toStdString();
    const QStringList names = src.tableNames();
    EXPECT_TRUE(names.contains("Customers"));
    EXPECT_TRUE(names.contains(QStringLiteral("Umsätze")));
    // Access keeps its own catalogue in tables whose names begin with MSys; they must not be
    // offered as user tables.
    for (const QString& n : names)
        EXPECT_FALSE(n.startsWith("MSys")) << n.toStdString();
}

TEST_F(MdbSourceTest, ReadsRowsWithNullsUmlautsDatesAndMemos) {
    MdbSource src;
    ASSERT_TRUE(src.open(copyFixture("legacy-mdb/nwind.mdb")));

    auto customers = src.readTable("customers");
    ASSERT_TRUE(customers) << src.lastError().toStdString();
    // The table was asked for in lower case; the result carries the name as the file spells it.
    EXPECT_EQ(customers->name, "Customers");
    ASSERT_EQ(customers->rows.size(), 91u);
    const int company = indexOf(*customers, "CompanyName");
    const int region = indexOf(*customers, "Region");
    // A missing column gives -1, which would index outside the row, so the test stops here first.
    ASSERT_GE(company, 0);
    ASSERT_GE(region, 0);
    EXPECT_EQ(customers->columns[company].type, ForeignType::Text);
    EXPECT_EQ(customers->columns[company].size, 40);
    EXPECT_EQ(customers->rows[0][company].toString(), "Alfreds Futterkiste");
    EXPECT_TRUE(customers->rows[0][region].isNull());
    EXPECT_EQ(customers->rows[2][company].toString(), QStringLiteral("Antonio Moreno Taquería"));

    auto employees = src.readTable("Employees");
    ASSERT_TRUE(employees);
    const int birth = indexOf(*employees, "BirthDate");
    const int notes = indexOf(*employees, "Notes");
    const int photo = indexOf(*employees, "Photo");
    EXPECT_EQ(employees->columns[birth].type, ForeignType::Date);
    EXPECT_EQ(employees->columns[notes].type, ForeignType::Memo);
    EXPECT_EQ(employees->columns[photo].type, ForeignType::LongBinary);
    EXPECT_EQ(employees->rows[0][birth].toDateTime(), QDateTime(QDate(1948, 12, 8), QTime(0, 0)));
    // Lower limits on the length are enough to show that long values, which Jet can store apart
    // from the row, were really fetched.
    EXPECT_GT(employees->rows[0][notes].toString().size(), 50);
    EXPECT_GT(employees->rows[0][photo].toByteArray().size(), 1000);

    // Here the case differs in an umlaut too, so matching names by ASCII letters alone would not
    // find the table.
    auto umsaetze = src.readTable(QStringLiteral("UMSÄTZE"));
    ASSERT_TRUE(umsaetze);
    const int freight = indexOf(*umsaetze, "Freight");
    EXPECT_EQ(umsaetze->columns[freight].type, ForeignType::Currency);
    EXPECT_DOUBLE_EQ(umsaetze->rows[0][freight].toDouble(), 12.75);

    EXPECT_FALSE(src.readTable("NoSuchTable"));
    EXPECT_FALSE(src.lastError().isEmpty());
}

TEST_F(MdbSourceTest, ReadsJet4DatesOutsideTheUsualRange) {
    MdbSource src;
    ASSERT_TRUE(src.open(copyFixture("legacy-mdb/DateTestDatabase.mdb")));
    // The whole list is compared, so a system table slipping in would fail here as well.
    EXPECT_EQ(src.tableNames(), QStringList{"DateTest"});
    auto data = src.readTable("DateTest");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->rows.size(), 6u);
    const int dt = indexOf(*data, "DateTimeCol");
    const int shortText = indexOf(*data, "ShortTextCol");
    const int longText = indexOf(*data, "LongTextCol");
    EXPECT_EQ(data->columns[shortText].size, 255);
    EXPECT_EQ(data->rows[0][dt].toDateTime().date(), QDate(2021, 12, 2));
    // Jet stores a date as a count of days from 30 December 1899. Year 9999 is the upper end of
    // its range, and a date before year 1000 is a negative count.
    EXPECT_EQ(data->rows[1][dt].toDateTime().date().year(), 9999);
    EXPECT_LT(data->rows[2][dt].toDateTime().date().year(), 1900);
    EXPECT_LT(data->rows[3][dt].toDateTime().date().year(), 1000);
    EXPECT_EQ(data->rows[5][longText].toString(), "New line\r\nin field");
}

TEST_F(MdbSourceTest, FailsCleanlyOnMissingOrForeignFiles) {
    MdbSource src;
    EXPECT_FALSE(src.open(work("missing.mdb")));
    EXPECT_FALSE(src.lastError().isEmpty());
    QFile f(work("text.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 5000 bytes are more than a whole Jet page of 4096, so the file has to be refused for what it
    // holds, not for being too short.
    f.write(QByteArray(5000, 'x'));
    f.close();
    EXPECT_FALSE(src.open(work("text.mdb")));
    // After a failed open() the source can still be asked: it lists no tables and reads none.
    EXPECT_TRUE(src.tableNames().isEmpty());
    EXPECT_FALSE(src.readTable("x"));
}

} // namespace
