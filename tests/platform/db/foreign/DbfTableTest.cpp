/*
 * The tests put a small dBase-style table into the working folder, open it with DbfTable and
 * compare its columns and rows with what went in. Most tables are generated: a DbfBuilder gets its
 * version, code page mark, fields and records first and is then written out. After open() a test
 * takes all rows at once through readRows(), or one at a time through nextRow() and field().
 * DbfFolderSource works a level higher and finds a table in a folder by its name. Memo text lies
 * in a second file beside the table, so both files must be there before the table is opened.
 */
#include "platform/db/foreign/DbfTable.h"
#include "platform/db/foreign/DbfFolderSource.h"
#include "tests/platform/db/foreign/DbfBuilder.h"
#include "tests/support/TestBase.h"

#include <QDate>
#include <QFile>
#include <cmath>

using plat::db::DbfFolderSource;
using plat::db::DbfTable;
using plat::db::ForeignType;
using suite::test::DbfBuilder;

namespace {

class DbfTableTest : public suite::test::TestBase {
protected:
    // True only if the file opened and took the whole array: a short write gives a smaller count
    // and fails the comparison. The QFile closes on return, so the bytes are on their way to disk
    // before a reader opens the path.
    static bool writeBytes(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
};

TEST_F(DbfTableTest, ReadsFixtureTableAndSkipsDeletedRow) {
    const QString path = copyFixture("dbase/people.dbf");
    ASSERT_FALSE(path.isEmpty());
    DbfTable t;
    ASSERT_TRUE(t.open(path)) << t.lastError().toStdString();
    // The sizes are asserted rather than expected because the lines after them index into the
    // columns and rows; with fewer entries they would read past the end instead of reporting a
    // failure.
    ASSERT_EQ(t.columns().size(), 2u);
    EXPECT_EQ(t.columns()[0].name, "NAME");
    EXPECT_EQ(t.columns()[0].type, ForeignType::Text);
    EXPECT_EQ(t.columns()[0].size, 16);
    EXPECT_EQ(t.columns()[1].type, ForeignType::Date);
    auto rows = t.readRows();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0][0].toString(), "Alice");
    EXPECT_EQ((*rows)[0][1].toDate(), QDate(1987, 3, 1));
    EXPECT_EQ((*rows)[1][0].toString(), "Bob");
    EXPECT_EQ((*rows)[1][1].toDate(), QDate(1980, 11, 12));
}

TEST_F(DbfTableTest, ReadsFixtureMemosThroughFolderSource) {
    ASSERT_FALSE(copyFixture("dbase/memotest.dbf").isEmpty());
    ASSERT_FALSE(copyFixture("dbase/memotest.FPT").isEmpty());
    DbfFolderSource source(workDir());
    EXPECT_TRUE(source.tableNames().contains("memotest"));
    auto data = source.readTable("MEMOTEST"); // names match whatever their case
    ASSERT_TRUE(data) << source.lastError().toStdString();
    ASSERT_EQ(data->columns.size(), 3u);
    EXPECT_EQ(data->columns[2].type, ForeignType::Memo);
    ASSERT_EQ(data->rows.size(), 2u);
    EXPECT_EQ(data->rows[0][0].toString(), "Alice");
    EXPECT_EQ(data->rows[0][2].toString(), "Alice memo");
    EXPECT_FALSE(data->rows[1][2].toString().isEmpty());
    // A name with a path in it gives no table, even though it ends in the name that was found just
    // before.
    EXPECT_FALSE(source.readTable("../memotest"));
    EXPECT_FALSE(source.readTable("nosuchtable"));
}

TEST_F(DbfTableTest, DecodesTextByHeaderCodePage) {
    struct Case {
        unsigned char mark;
        QByteArray raw;
        QString expected;
    };
    // The mark decides how a byte reads: ü is 0x81 in page 437 but 0xFC in the ANSI pages, and
    // 0x9D is Ø in 850 but ¥ in 437. "Straße" is split into two literals because a hex escape
    // takes every hex digit that follows it, so the e after \xdf would become part of the escape.
    const Case cases[] = {
        {0x01, "M\x81ller", QStringLiteral("Müller")},    // 437
        {0x02, "K\x94ln \x9d", QStringLiteral("Köln Ø")}, // 850
        {0x03,
         "Stra\xdf"
         "e \x80",
         QStringLiteral("Straße €")},                  // 1252
        {0x57, "J\xfcrgen", QStringLiteral("Jürgen")}, // ANSI
        {0x00, "Gr\x81\xe1", QStringLiteral("Grüß")},  // unmarked: 437
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mark));
        DbfBuilder b;
        b.languageDriver = c.mark;
        b.fields = {{"NAME", 'C', 20}};
        b.addRecord({c.raw});
        // Every pass overwrites the same file. That works because the DbfTable of the pass before
        // went out of scope at the end of its block.
        ASSERT_TRUE(b.write(work("cp.dbf")));
        DbfTable t;
        ASSERT_TRUE(t.open(work("cp.dbf")));
        auto rows = t.readRows();
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_EQ((*rows)[0][0].toString(), c.expected);
    }
}

TEST_F(DbfTableTest, ReadsEveryFieldKindWithNulls) {
    DbfBuilder b;
    b.fields = {{"NAME", 'C', 10},    {"COUNT", 'N', 5}, {"PRICE", 'N', 10, 2},
                {"RATE", 'F', 12, 4}, {"BORN", 'D', 8},  {"ACTIVE", 'L', 1}};
    // Rows count live records only. The second record is marked deleted, so the blank record comes
    // out as row 1 and Rui, added fourth, as row 2.
    b.addRecord({"Ana", "42", "1234.50", "-0.1250", "20010203", "T"});
    b.addRecord({"gone", "1", "1", "1", "20000101", "F"}, true);
    // Blank fields of every kind have to come out as Null, not as "", 0 or False. A blank logical
    // field is written as "?", the dBase sign for a value not yet set.
    b.addRecord({"", "", "", "", "", "?"});
    b.addRecord({"Rui", "-7", "0.00", "3", "19991231", "n"});
    ASSERT_TRUE(b.write(work("kinds.dbf")));

    DbfTable t;
    ASSERT_TRUE(t.open(work("kinds.dbf")));
    // The letter alone does not settle the type: an N field without decimals is Long, the same
    // letter with two decimals is Double. F is Double here as well.
    const ForeignType types[] = {ForeignType::Text,   ForeignType::Long, ForeignType::Double,
                                 ForeignType::Double, ForeignType::Date, ForeignType::Boolean};
    ASSERT_EQ(t.columns().size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(t.columns()[i].type, types[i]) << i;

    auto rows = t.readRows();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    const QVariantList& a = (*rows)[0];
    EXPECT_EQ(a[0].toString(), "Ana");
    EXPECT_EQ(a[1].toLongLong(), 42);
    EXPECT_DOUBLE_EQ(a[2].toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(a[3].toDouble(), -0.125);
    EXPECT_EQ(a[4].toDate(), QDate(2001, 2, 3));
    EXPECT_EQ(a[5].toBool(), true);
    for (const QVariant& v : (*rows)[1])
        EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
    EXPECT_EQ((*rows)[2][1].toLongLong(), -7);
    EXPECT_EQ((*rows)[2][5].toBool(), false);
}

TEST_F(DbfTableTest, NumbersReadAsTheFullParseReadsThem) {
    // Every value must come out bit for bit as the general number parse gives it.
    const char* const kTexts[] = {"0.1",
                                  "-0.30",
                                  "1234.5",
                                  "123456789012.345",
                                  "9999999999999999",
                                  "1.5E+02",
                                  "12,50",
                                  ".5",
                                  "-.5",
                                  "+3",
                                  "7.",
                                  "0.000001",
                                  "-0.00",
                                  "12.3.4",
                                  "-",
                                  "007",
                                  "-0",
                                  "+",
                                  "--1",
                                  "1 2",
                                  "999999999"};
    // VALUE has seventeen places because the longest texts, such as 123456789012.345, have sixteen
    // characters, so none of them is cut there. Its decimals make it a Double column, while WHOLE
    // has none and is read as whole numbers.
    DbfBuilder b;
    // The same texts in a whole-number column (nine places: what does not fit is cut).
    b.fields = {{"VALUE", 'N', 17, 6}, {"WHOLE", 'N', 9}};
    for (const char* text : kTexts)
        b.addRecord({text, text});
    ASSERT_TRUE(b.write(work("numbers.dbf")));
    DbfTable t;
    ASSERT_TRUE(t.open(work("numbers.dbf")));
    auto rows = t.readRows();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), std::size(kTexts));
    for (size_t i = 0; i < std::size(kTexts); ++i) {
        SCOPED_TRACE(kTexts[i]);
        bool ok = false;
        // The comma counts as a decimal point, so "12,50" is expected as 12.5. Texts the general
        // parse refuses, such as "12.3.4" or "1 2", leave ok false, and the field then has to be
        // Null.
        const double expected = QByteArray(kTexts[i]).replace(',', '.').toDouble(&ok);
        const QVariant& v = (*rows)[i][0];
        ASSERT_EQ(v.isNull(), !ok);
        if (ok) {
            // The sign is compared on its own because -0.0 == 0.0 is true: "-0.00" read as plain
            // zero would pass the comparison of values.
            EXPECT_EQ(std::signbit(v.toDouble()), std::signbit(expected));
            EXPECT_EQ(v.toDouble(), expected);
        }
        // left(9) repeats the cut made by the column: sixteen nines become 999999999 and
        // 123456789012.345 becomes 123456789. A text that still holds a point, such as "1234.5",
        // is no whole number and must read as Null, not as 1234.
        const qlonglong whole = QByteArray(kTexts[i]).left(9).trimmed().toLongLong(&ok);
        const QVariant& w = (*rows)[i][1];
        ASSERT_EQ(w.isNull(), !ok);
        if (ok) {
            EXPECT_EQ(w.toLongLong(), whole);
        }
    }
}

TEST_F(DbfTableTest, ReadsMemosOfEachMemoFileKind) {
    struct Case {
        const char* name;
        unsigned char version;
        const char* memoExt;
        QByteArray memo;
        QList<QByteArray> pointers;
    };
    const QList<QByteArray> texts = {"Erste Notiz", "Zweite \x8enderung"};
    // Pointers are block numbers, and the first memo's block depends on the kind of file: 1 for
    // both dBase kinds, 8 for FoxPro. The dBase IV case writes its memo file with an upper-case
    // extension beside a lower-case table, so the memo file has to be found whatever its case.
    const Case cases[] = {
        {"dBase III", 0x83, "dbt", suite::test::dbase3Memo(texts), {"1", "2"}},
        {"dBase IV", 0x8B, "DBT", suite::test::dbase4Memo(texts), {"1", "2"}},
        {"FoxPro", 0xF5, "fpt", suite::test::foxProMemo(texts), {"8", "9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = work(c.name);
        // A folder for each case keeps the memo files apart. All three tables are called notes,
        // and in one folder the memo file of an earlier case would still lie beside the next
        // table.
        QDir().mkpath(dir);
        DbfBuilder b;
        b.version = c.version;
        b.languageDriver = 0x02; // 850: 0x8E is Ä
        b.fields = {{"ID", 'N', 3}, {"NOTES", 'M', 10}};
        b.addRecord({"1", c.pointers[0]});
        // An empty pointer means that the record has no memo, which reads as Null and not as an
        // empty text.
        b.addRecord({"2", ""});
        b.addRecord({"3", c.pointers[1]});
        ASSERT_TRUE(b.write(dir + "/notes.dbf"));
        ASSERT_TRUE(writeBytes(dir + "/notes." + c.memoExt, c.memo));
        DbfTable t;
        ASSERT_TRUE(t.open(dir + "/notes.dbf"));
        auto rows = t.readRows();
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), 3u);
        EXPECT_EQ((*rows)[0][1].toString(), "Erste Notiz");
        EXPECT_TRUE((*rows)[1][1].isNull());
        EXPECT_EQ((*rows)[2][1].toString(), QStringLiteral("Zweite Änderung"));
    }
}

TEST_F(DbfTableTest, RejectsDamagedFilesWithoutCrashing) {
    DbfBuilder b;
    b.fields = {{"NAME", 'C', 10}};
    b.addRecord({"Ana"});
    b.addRecord({"Rui"});
    QByteArray good = b.bytes();

    // The fixed part of a dBase header alone takes 32 bytes, so 20 bytes cannot even describe the
    // table, and open() has to fail with a message. The same DbfTable is opened again further
    // down: a failed open() must not spoil the next one.
    ASSERT_TRUE(writeBytes(work("short.dbf"), good.left(20)));
    DbfTable t;
    EXPECT_FALSE(t.open(work("short.dbf")));
    EXPECT_FALSE(t.lastError().isEmpty());
    EXPECT_FALSE(t.open(work("missing.dbf")));

    // A header that claims more rows than the file holds gives the rows that are there.
    QByteArray cut = good.left(good.size() - 12);
    // A record takes 11 bytes, one for the deletion flag and ten for NAME. The 12 bytes cut off
    // are the end mark and the whole record of Rui, so Ana's record stays complete.
    ASSERT_TRUE(writeBytes(work("cut.dbf"), cut));
    ASSERT_TRUE(t.open(work("cut.dbf")));
    auto rows = t.readRows();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 1u);

    // A memo column without its memo file reads as Null.
    DbfBuilder m;
    m.version = 0x83;
    m.fields = {{"NOTES", 'M', 10}};
    m.addRecord({"1"});
    ASSERT_TRUE(m.write(work("nomemo.dbf")));
    ASSERT_TRUE(t.open(work("nomemo.dbf")));
    rows = t.readRows();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_TRUE((*rows)[0][0].isNull());
}

// Rows are read from the file as they are asked for: a file cut short meanwhile is a
// failed reading, never a table that silently ends early.
TEST_F(DbfTableTest, AFileCutWhileItsRowsAreReadIsAFailedReading) {
    DbfBuilder b;
    b.fields = {{"NAME", 'C', 200}};
    for (int i = 0; i < 2000; ++i)
        b.addRecord({"Zeile " + QByteArray::number(i)});
    ASSERT_TRUE(b.write(work("long.dbf")));
    DbfTable t;
    // The table is opened and its first row read while the file is still whole. The header
    // therefore promises 2000 rows, and the loss can show only in the reading that follows.
    ASSERT_TRUE(t.open(work("long.dbf")));
    ASSERT_TRUE(t.nextRow());
    EXPECT_EQ(t.field(0).text, u"Zeile 0");
    EXPECT_EQ(t.liveRowCount(), 2000);
    QFile cut(work("long.dbf"));
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    int read = 0;
    // nextRow() gives no row both at the end of a table and after a failure, so a caller has to
    // look at lastError() after the loop. A record is 201 bytes long, so half the file, header
    // included, holds fewer than 1000 whole ones.
    while (t.nextRow())
        ++read;
    EXPECT_LT(read, 1000);
    EXPECT_FALSE(t.lastError().isEmpty());
    EXPECT_FALSE(t.readRows());
}

TEST_F(DbfTableTest, MemoPointersOutsideTheMemoFileReadAsNull) {
    // Pointers a damaged or crafted table may hold in a wide memo field; none may reach
    // outside the memo file, whatever the arithmetic on them would give.
    const QList<QByteArray> pointers = {
        "9223372036854775807", // the largest number: times the block size it overflows
        "4611686018427387904", // times 512 it wraps round to offset 0
        "18014398509481984",   // times 512 it wraps to a negative offset
        "-3",                  // negative
        "2",                   // the first block past the end of the file
        "1",                   // the one real memo
    };
    DbfBuilder b;
    b.version = 0x8B;
    b.fields = {{"NOTES", 'M', 20}};
    for (const QByteArray& p : pointers)
        b.addRecord({p});
    ASSERT_TRUE(b.write(work("crafted.dbf")));
    ASSERT_TRUE(writeBytes(work("crafted.dbt"), suite::test::dbase4Memo({"Notiz"})));
    DbfTable t;
    ASSERT_TRUE(t.open(work("crafted.dbf")));
    auto rows = t.readRows();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), size_t(pointers.size()));
    // The loop stops before the last pointer, the valid one. That memo is checked separately and
    // shows that the memo file was found and read, so the Nulls come from the pointers and not
    // from a missing file.
    for (int i = 0; i + 1 < pointers.size(); ++i)
        EXPECT_TRUE((*rows)[i][0].isNull()) << pointers[i].toStdString();
    EXPECT_EQ(rows->back()[0].toString(), "Notiz");
}

} // namespace
