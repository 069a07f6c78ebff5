/*
 * Checks the criterion language of a recordset against the fixed rows of the fixture: a criterion
 * is used to find, to filter and inside SQL, and the running numbers that come back are compared
 * with expected lists. setSort and setFilter are followed by openRecordset on the same set, which
 * makes the new set and reports a text it cannot read. Where the fixture lacks fitting values, a
 * test creates a table of its own through the raw SQLite handle and compares two ways of sorting
 * it.
 */
#include "DbFixture.h"

#include "platform/db/Criteria.h"

#include <random>
#include <sqlite3.h>

using namespace plat::db;
using suite::test::DbFixture;

namespace {

// One criterion and the rows it has to find. Trailing blanks do not count: LEFT([Laufendenummer],
// 3) = '12 ' finds 12, but not 120 or 1234, which give '120' and '123'. Null matches no pattern,
// so like '**' leaves out 130 and still finds 123 with its two blanks.
struct CriteriaCase {
    const char* criteria;
    bool portuguese;
    // May stand in any order, as the test sorts both lists before it compares them.
    QList<int> expected;
};

// Rows of the fixture: 12 Müller, 57 Meier, 120 Schmeister, 123 "  ", 130 Null,
// 131 adler, 137 Ärmel, 1234 O'Neil; Portuguese rows 100, 2, 10, 7.
const CriteriaCase kCases[] = {
    {"LEFT([Laufendenummer],4) = '137 '", false, {137}},
    {"LEFT([Laufendenummer], 3) = '12 '", false, {12}},
    {"LEFT(Laufendenummer, 4) = '123 '", false, {123}},
    {"LEFT([Laufendenummer],3) = '13 '", false, {}},
    {"LEFT([Laufendenummer],2) = '13'", false, {130, 131, 137}},
    {"LEFT([Nachname], 3) = 'MÜL'", false, {12}},
    {"[Laufendenummer] LIKE 57", false, {57}},
    {"[Laufendenummer] LIKE  57", false, {57}},
    {"[Laufendenummer] LIKE '12*'", false, {12, 120, 123, 1234}},
    {"[Numeroatual] LIKE -5", true, {}},
    {"[Typ] like '??1???\?'", false, {57, 131, 1234}},
    {"[Typ] Like '??????\?'", false, {12, 57, 120, 131, 137, 1234}},
    {"[Typ] like '1?????\?' OR [Typ] like '??1???\?'", false, {12, 57, 131, 1234}},
    {"[Nachname] like '*mei*'", false, {57, 120}},
    {"[Nachname] like '**'", false, {12, 57, 120, 123, 131, 137, 1234}},
    {"[Geburtstag] like '???03????\?'", false, {12, 57, 131, 1234}},
    {"[datanacimento] like '05????2005'", true, {100}},
    {"[Stadt] LIKE 'Berlin' OR [Stadt] LIKE 'Hamburg'", false, {12, 57, 123, 131, 1234}},
    {"[Stadt] = 'köln   '", false, {130}},
    {"[Stadt] = 'Munchen'", false, {}},
    {"[Nachname] IS NULL", false, {130}},
    {"[Nachname] = ''", false, {123}},
    {"NOT [Vorname] IS NULL AND [Vorname] <> ''", false, {12, 57, 120}},
    {"[Laufendenummer] >= 130 AND [Laufendenummer] < 1000", false, {130, 131, 137}},
    {"[Nachname] > 'n'", false, {120, 1234}},
    {"UCASE(MID([Stadt], 2, 3)) = 'AMB'", false, {57, 131}},
    {"LEN([Stadt]) = 4 OR RIGHT([Typ], 2) = '01'", false, {130, 123, 1234}},
    {"[Typ] like '[!0]*'", false, {12, 131}},
    {"[Geburtstag] like '#.#.####'", false, {137}},
};

class CriteriaTable : public DbFixture {};

TEST_F(CriteriaTable, EachCriterionFindsExactlyItsRows) {
    for (const CriteriaCase& c : kCases) {
        SCOPED_TRACE(c.criteria);
        Database& db = c.portuguese ? portuguese : address;
        auto rs = db.openRecordset(c.portuguese ? "adressenstamm" : "Adressenstamm");
        ASSERT_TRUE(rs) << rs.message().toStdString();
        Status st;
        // A refused criterion could also give an empty list, so st is needed to tell it from a
        // case that rightly expects no rows.
        QList<int> found = findAll(*rs, c.criteria, c.portuguese ? "Numeroatual" : "Laufendenummer", &st);
        EXPECT_TRUE(st) << st.message().toStdString();
        std::sort(found.begin(), found.end());
        QList<int> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);

        // The same criterion as a Filter gives the same rows.
        rs->setFilter(c.criteria);
        auto filtered = rs->openRecordset();
        ASSERT_TRUE(filtered) << filtered.message().toStdString();
        EXPECT_EQ(filtered->recordCount(), expected.size());
    }
}

TEST_F(CriteriaTable, LongOrChainsOverEveryColumnAreRead) {
    auto def = address.tableDef("Adressenstamm");
    ASSERT_TRUE(def);
    QStringList everyColumn, sameColumn;
    // Takes the columns that hold text. Only Meier and Schmeister contain 'mei', so the whole
    // chain has to give 57 and 120 however many columns it asks.
    for (const FieldDef& f : def->fields)
        if (f.type == FieldType::Text || f.type == FieldType::Memo)
            everyColumn << bracket(f.name) + " like '*mei*'";
    // Three hundred names no row has, x0 to x299. The one real name follows them, so the chain
    // finds 57 only if it is read to its end.
    for (int i = 0; i < 300; ++i)
        sameColumn << QString("[Nachname] = 'x%1'").arg(i);
    sameColumn << "[Nachname] = 'Meier'";
    ASSERT_GT(everyColumn.size(), 80);
    // The third chain turns each OR into AND: 301 different names cannot all equal one Nachname,
    // so no row is left, and st has to show a true miss and no refused text.
    const struct {
        QString criteria;
        QList<int> expected;
    } cases[] = {
        {everyColumn.join(" OR "), {57, 120}},
        {sameColumn.join(" OR "), {57}},
        {QString(sameColumn.join(" OR ")).replace(" OR ", " AND "), {}},
    };
    auto rs = address.openRecordset("Adressenstamm");
    ASSERT_TRUE(rs);
    for (const auto& c : cases) {
        Status st;
        EXPECT_EQ(findAll(*rs, c.criteria, "Laufendenummer", &st), c.expected);
        EXPECT_TRUE(st) << st.message().toStdString();
        rs->setFilter(c.criteria);
        auto filtered = rs->openRecordset();
        ASSERT_TRUE(filtered) << filtered.message().toStdString();
        EXPECT_EQ(filtered->recordCount(), c.expected.size());
    }
}

// Sends texts that must be refused through findFirst and checks that the position stays. A plain
// miss would look different: a good status with noMatch set.
TEST_F(CriteriaTable, UnreadableCriteriaAreErrorsNotMisses) {
    const char* bad[] = {"???????",
                         "\"\"",
                         "",
                         "[Nachname] =",
                         "[Nachname] = 'x",
                         "LEFT([Nachname]) = 'x'",
                         "[Nachname]",
                         "FOO([Nachname]) = 1",
                         "[Nachname] like '[ab'",
                         "[Typ] like 1 2"};
    auto rs = address.openRecordset("Adressenstamm");
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->setBookmark(rs->bookmark()));
    // Goes from 12 to 120. On the first row, a failed find that went back to the start would leave
    // the same bookmark and go unnoticed.
    rs->move(2);
    const QString before = rs->bookmark();
    for (const char* c : bad) {
        SCOPED_TRACE(c);
        const Status st = rs->findFirst(c);
        EXPECT_FALSE(st);
        EXPECT_TRUE(st.code() == ErrorCode::SyntaxError || st.code() == ErrorCode::SqlError)
            << int(st.code());
        EXPECT_FALSE(st.message().isEmpty());
        // A caller that asks noMatch alone must not take the current row for a hit.
        EXPECT_TRUE(rs->noMatch());
        EXPECT_EQ(rs->bookmark(), before);
    }
    const Status unknown = rs->findFirst("[Unbekannt] = 1");
    EXPECT_EQ(unknown.code(), ErrorCode::FieldNotFound);
    rs->setFilter("???????");
    EXPECT_EQ(rs->openRecordset().code(), ErrorCode::SyntaxError);
}

// Each helper returns a finished operand with its quotes, so nothing is put around it. Wildcards
// in the text must stand for themselves: likeContains("*") finds 120, whose Vorname is St*r, while
// quoteLike("St?r") finds nothing, although the bare pattern 'St?r' would match St*r.
TEST_F(CriteriaTable, QuotingHelperKeepsUserTextLiteral) {
    auto rs = address.openRecordset("Adressenstamm");
    ASSERT_TRUE(rs);
    struct {
        QString criteria;
        // The name that holds a quote and an OR finds nothing because it stays one text. If its
        // quote ended the text early, the second half would match the rows that have a Nachname.
        QList<int> expected;
    } cases[] = {
        {"[Nachname] = " + quoteText("O'Neil"), {1234}},
        {"[Nachname] like " + likeContains("'n"), {1234}},
        {"[Vorname] like " + likeContains("*"), {120}},
        {"[Vorname] like " + quoteLike("St*r"), {120}},
        {"[Vorname] like " + quoteLike("St?r"), {}},
        {"[Vorname] like " + likeStartsWith("["), {}},
        {"[Stadt] like " + likeContains("#"), {}},
        {"[Nachname] = " + quoteText("x' OR [Nachname] like '*"), {}},
        {bracket("Stadt") + " = " + quoteText("Bremen"), {137}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criteria.toStdString());
        Status st;
        EXPECT_EQ(findAll(*rs, c.criteria, "Laufendenummer", &st), c.expected);
        EXPECT_TRUE(st) << st.message().toStdString();
    }
}

// Compares the exact order. Umlauts sort beside their base letter and case does not count, so
// adler, Ärmel, Meier and Müller follow one another, after the Null of 130 and the blanks of 123.
TEST_F(CriteriaTable, SortsInGermanOrderNullFirstNumbersByValue) {
    struct {
        Database* db;
        const char* table;
        const char* sort;
        const char* key;
        // As text 15.05.2005 lies after 05.06.2005, so the plain falling sort starts with 2. Read
        // by CDATE, 15 May comes before 5 June and the falling sort starts with 100.
        QList<int> expected;
    } cases[] = {
        {&address, "Adressenstamm", "[Nachname]", "Laufendenummer", {130, 123, 131, 137, 57, 12, 1234, 120}},
        {&address,
         "Adressenstamm",
         "[Nachname] DESC",
         "Laufendenummer",
         {120, 1234, 12, 57, 137, 131, 123, 130}},
        {&portuguese, "adressenstamm", "[Datanacimento] DESC", "Numeroatual", {2, 100, 10, 7}},
        {&portuguese, "adressenstamm", "[Numeroatual] ASC", "Numeroatual", {2, 7, 10, 100}},
        // Day-first date texts in calendar order, not in the order of their text.
        {&portuguese, "adressenstamm", "CDATE([Datanacimento])", "Numeroatual", {7, 10, 2, 100}},
        {&portuguese, "adressenstamm", "CDATE([Datanacimento]) DESC", "Numeroatual", {100, 2, 10, 7}},
        {&address,
         "Adressenstamm",
         "Stadt, [Laufendenummer] DESC",
         "Laufendenummer",
         {1234, 123, 12, 137, 131, 57, 130, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sort);
        auto rs = c.db->openRecordset(c.table);
        ASSERT_TRUE(rs);
        rs->setSort(c.sort);
        auto sorted = rs->openRecordset();
        ASSERT_TRUE(sorted) << sorted.message().toStdString();
        EXPECT_EQ(walk(*sorted, c.key), c.expected);
    }
    auto rs = address.openRecordset("Adressenstamm");
    // A word that is no direction makes the sort unreadable; a well-formed sort by a missing
    // column has a code of its own.
    rs->setSort("[Nachname] SIDEWAYS");
    EXPECT_EQ(rs->openRecordset().code(), ErrorCode::SyntaxError);
    rs->setSort("[Gibtsnicht]");
    EXPECT_EQ(rs->openRecordset().code(), ErrorCode::FieldNotFound);
}

// One column holding Nulls, numbers, day-first dates in every spelling (also impossible
// ones, which sort by their digits), equal keys (one of a negative rowid), and then texts
// among them: a sort by it alone gives the order of the same sort with the rowid as second
// key, and Nulls, numbers, texts, dates follow each other, with or without an index that
// hands the rows over in its own order.
TEST_F(CriteriaTable, ASortByOneColumnOfNumbersAndDatesKeepsTheOrderOfEveryKey) {
    // Wert has no declared type, so SQLite keeps each value as given: 5 stays a number and
    // '01022026' a text with its leading zero. Nr is the rowid itself, which is how -3 becomes a
    // negative one.
    sqlite3* db = address.rawHandle();
    ASSERT_EQ(sqlite3_exec(
                  db,
                  "CREATE TABLE Werte (Nr INTEGER PRIMARY KEY, Wert);"
                  "INSERT INTO Werte VALUES (1, '01.02.2026'), (2, NULL), (3, 5), (4, -2.5), "
                  "(5, '01-02-2026'), (6, '01022026'), (7, '32.13.2026'), (8, 0.25), "
                  "(9, '31.12.2025'), (10, NULL), (11, -7), (12, '15.06.1999'), (13, 5.0), "
                  "(14, '01.02.2026'), (-3, '01.02.2026'), (15, 9007199254740993), (16, 9007199254740992);",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    const char* const addTexts = "INSERT INTO Werte VALUES (17, 'Müller'), (18, 'abc'), (19, '1.2.2026')";
    // 15 and 16 are one number as the sort reads numbers.
    const QList<int> numbersUp = {11, 4, 8, 3, 13, 15, 16};
    // Falling order turns the values around but not the ties: 15 and 16 both read as
    // 9007199254740992, 3 and 13 are both 5, and within each pair the lower Nr still comes first.
    const QList<int> numbersDown = {15, 16, 3, 13, 8, 4, 11};
    // The first case gives the Nulls 2 and 10, the numbers, then 12 (1999), 9 (2025), the five
    // rows of 1 February 2026 by Nr, and last 7 with the impossible 32.13.2026.
    struct {
        const char* sort;
        const char* filter;
        bool texts;
        // Left empty where the order is checked only against the sort with Nr as second key.
        QList<int> expected;
    } cases[] = {
        {"CDATE([Wert])", "", false, QList<int>{2, 10} + numbersUp + QList<int>{12, 9, -3, 1, 5, 6, 14, 7}},
        {"CDATE([Wert]) DESC", "", false,
         QList<int>{7, -3, 1, 5, 6, 14, 9, 12} + numbersDown + QList<int>{2, 10}},
        {"[Wert]", "[Nr] In (2,3,4,8,10,11,13,15,16)", false, QList<int>{2, 10} + numbersUp},
        // A criterion with a text of its own beside the sort's reading.
        {"CDATE([Wert])", "[Wert] Like '01*' Or [Wert] = '31.12.2025'", false, {9, -3, 1, 5, 6, 14}},
        {"CDATE([Wert]) DESC", "[Wert] Like '01*' Or [Wert] = '31.12.2025'", false, {-3, 1, 5, 6, 14, 9}},
        {"[Wert] DESC", "[Nr] In (2,3,4,8,10,11,13,15,16)", false, numbersDown + QList<int>{2, 10}},
        {"[Wert]", "", false, {}},
        // Dates alone, equal ones among them.
        {"CDATE([Wert])", "[Nr] In (-3,1,5,6,7,9,12,14)", false, {12, 9, -3, 1, 5, 6, 14, 7}},
        {"CDATE([Wert]) DESC", "[Nr] In (-3,1,5,6,7,9,12,14)", false, {7, -3, 1, 5, 6, 14, 9, 12}},
        {"CDATE([Wert])", "", true,
         QList<int>{2, 10} + numbersUp + QList<int>{19, 18, 17, 12, 9, -3, 1, 5, 6, 14, 7}},
        {"CDATE([Wert]) DESC", "", true,
         QList<int>{7, -3, 1, 5, 6, 14, 9, 12, 17, 18, 19} + numbersDown + QList<int>{2, 10}},
        {"[Wert] DESC", "[Nr] > 2", true, {}},
    };
    // Opens the table anew for each call, so no sort or filter is left from the one before. It
    // uses EXPECT because ASSERT returns without a value, which a lambda returning a list does not
    // allow.
    auto sorted = [this](const QString& sort, const char* filter) {
        auto rs = address.openRecordset("Werte");
        EXPECT_TRUE(rs);
        rs->setSort(sort);
        rs->setFilter(filter);
        auto made = rs->openRecordset();
        EXPECT_TRUE(made) << made.message().toStdString();
        return made ? walk(*made, "Nr") : QList<int>{};
    };
    for (const char* index :
         {"", "CREATE INDEX ByValue ON Werte (Wert)", "CREATE INDEX ByValue ON Werte (Wert DESC)"}) {
        // Takes back the last round: its index, and the rows 17 to 19, which could not be inserted
        // again under the same primary key.
        sqlite3_exec(db, "DROP INDEX IF EXISTS ByValue; DELETE FROM Werte WHERE Nr > 16", nullptr, nullptr,
                     nullptr);
        ASSERT_EQ(sqlite3_exec(db, index, nullptr, nullptr, nullptr), SQLITE_OK);
        for (const bool texts : {false, true}) {
            if (texts) {
                ASSERT_EQ(sqlite3_exec(db, addTexts, nullptr, nullptr, nullptr), SQLITE_OK);
            }
            for (const auto& c : cases) {
                if (c.texts != texts)
                    continue;
                SCOPED_TRACE(std::string(index) + " / " + c.sort + " / " + c.filter +
                             (texts ? " / texts" : ""));
                const QList<int> got = sorted(c.sort, c.filter);
                // With Nr as second key the order is fully fixed, so the sort by one column has to
                // break its ties the same way.
                EXPECT_EQ(got, sorted(QString(c.sort) + ", [Nr]", c.filter));
                if (!c.expected.isEmpty()) {
                    EXPECT_EQ(got, c.expected);
                }
            }
        }
    }
}

// Many days with far-apart row numbers: the packed sort takes more passes and wider digits
// than a handful of rows needs. A few texts among them (no dates) keep their place between
// the numbers and the dates.
TEST_F(CriteriaTable, ManyDaysSortAsTheGeneralSortPlacesThem) {
    sqlite3* db = address.rawHandle();
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE Tage (Nr INTEGER PRIMARY KEY, Datum)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::mt19937_64 rng(41);
    sqlite3_stmt* insert = nullptr;
    // Random row numbers can meet. The later row is then dropped, so the table may hold slightly
    // fewer than 20000 rows.
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO Tage VALUES (?, ?)", -1, &insert, nullptr),
              SQLITE_OK);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < 20000; ++i) {
        const QDate day = QDate(1800, 1, 1).addDays(qint64(rng() % 110000));
        // Where i is a multiple of 3 the date is written without dots, and both spellings of a day
        // must sort as one. Multiples of 997 give a text instead, such as 'Tag 2' for i = 997.
        const QByteArray text = i % 997 == 0    ? QByteArray("Tag ") + QByteArray::number(i % 5)
                                : i % 1009 == 0 ? QByteArray()
                                                : day.toString(i % 3 ? "dd.MM.yyyy" : "ddMMyyyy").toLatin1();
        // Gives numbers from -1048576 to 1072693247: far apart, some negative, and within the int
        // that walk reads them into.
        sqlite3_bind_int64(insert, 1, qint64(rng() % (quint64(1) << 30)) - (qint64(1) << 20));
        if (i % 1013 == 0)
            sqlite3_bind_double(insert, 2, double(i) / 7);
        else
            sqlite3_bind_text(insert, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    auto sorted = [this](const QString& sort) {
        auto rs = address.openRecordset("Tage");
        EXPECT_TRUE(rs);
        rs->setSort(sort);
        auto made = rs->openRecordset();
        EXPECT_TRUE(made) << made.message().toStdString();
        return made ? walk(*made, "Nr") : QList<int>{};
    };
    for (const char* index : {"", "CREATE INDEX ByDay ON Tage (Datum)"}) {
        ASSERT_EQ(sqlite3_exec(db, index, nullptr, nullptr, nullptr), SQLITE_OK);
        for (const char* sort : {"CDATE([Datum])", "CDATE([Datum]) DESC"}) {
            SCOPED_TRACE(std::string(index) + " / " + sort);
            const QList<int> got = sorted(sort);
            // Shows that the inserts went in and the sort lost no rows, with room for row numbers
            // that met.
            EXPECT_GT(got.size(), 19900);
            EXPECT_EQ(got, sorted(QString(sort) + ", [Nr]"));
        }
    }
}

// Each sorted snapshot reads from a copy of its own, so its statements are new ones: a
// long run of them fills the connection's statement cache again and again, and no sort may
// lose the statement it is reading with when the cache lets go of its statements.
TEST_F(CriteriaTable, ALongRunOfSortedSnapshotsKeepsEveryOrder) {
    sqlite3* db = address.rawHandle();
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TABLE Werte (Nr INTEGER PRIMARY KEY, Wert);"
                     "INSERT INTO Werte VALUES (1, '03.01.2026'), (2, 7), (3, '01.01.2026'), (4, NULL), "
                     "(5, '02.01.2026'), (6, 'Text');",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    auto rs = address.openRecordset("Werte");
    ASSERT_TRUE(rs);
    for (int i = 0; i < 300; ++i) {
        rs->setSort(i % 2 ? "CDATE([Wert])" : "[Wert] DESC");
        auto made = rs->openRecordset(RecordsetType::Snapshot);
        ASSERT_TRUE(made) << made.message().toStdString();
        // By date, 'Text' lies between the number 7 and the dates. By plain value it is a text
        // among texts and, falling, comes before '03.01.2026'.
        ASSERT_EQ(walk(*made, "Nr"), (i % 2 ? QList<int>{4, 2, 6, 3, 5, 1} : QList<int>{6, 1, 5, 3, 2, 4}))
            << "snapshot " << i;
    }
}

// Checks that conditions in whole SQL statements follow the rules of the find criteria. The steps
// build on one another, as the update and the delete change rows that are asked for later.
TEST_F(CriteriaTable, SqlSelectAndExecuteUseTheSameLanguage) {
    auto rs = address.openRecordset(
        "SELECT * FROM [Adressenstamm] WHERE [Stadt] LIKE 'Ham*' ORDER BY [Laufendenummer] DESC");
    ASSERT_TRUE(rs) << rs.message().toStdString();
    EXPECT_EQ(walk(*rs, "Laufendenummer"), (QList<int>{131, 57}));

    auto cols = address.openRecordset("SELECT Nachname, Stadt FROM Adressenstamm WHERE Laufendenummer = 12");
    ASSERT_TRUE(cols);
    EXPECT_EQ(cols->fieldCount(), 2);
    EXPECT_EQ(cols->field(1).name(), "Stadt");
    EXPECT_EQ(cols->value("nachname").toString(), "Müller");

    EXPECT_EQ(address.openRecordset("SELECT * FROM Adressenstamm WHERE").code(), ErrorCode::SyntaxError);
    EXPECT_EQ(address.openRecordset("SELECT * FROM Fehlt").code(), ErrorCode::TableNotFound);
    // The old engine could not read "Where * LIKE"; neither can we, and we say so.
    EXPECT_FALSE(address.openRecordset("SELECT * FROM Adressenstamm Where * LIKE '*12*'"));

    auto changed =
        address.execute("UPDATE Adressenstamm SET [Vorname] = 'Ida' & ' X' WHERE [Stadt] = 'hamburg'");
    ASSERT_TRUE(changed) << changed.message().toStdString();
    EXPECT_EQ(changed.value(), 2);
    auto deleted = address.execute("DELETE FROM Adressenstamm WHERE [Typ] like '??1???\?'");
    ASSERT_TRUE(deleted) << deleted.message().toStdString();
    // The third of seven characters is 1 for 57, 131 and 1234. The Typ of 123, 00100001, has eight
    // characters and does not match.
    EXPECT_EQ(deleted.value(), 3);
    auto rest = address.openRecordset("SELECT * FROM Adressenstamm WHERE [Vorname] = 'IDA x'");
    ASSERT_TRUE(rest);
    // Case is ignored, so 'IDA x' would find the two updated rows, but 57 and 131 were both among
    // the deleted ones.
    EXPECT_EQ(walk(*rest, "Laufendenummer"), QList<int>{});
    EXPECT_EQ(address.execute("DELETE FROM Adressenstamm WHERE ???").code(), ErrorCode::SyntaxError);
}

} // namespace
