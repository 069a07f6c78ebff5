/*
 * Checks the text helpers behind the planner's search: counting matches, writing list lines and
 * reading their number back, reading numbers out of free text, and building a prefix criterion.
 * The first three are compared with tables of values, while the criterion is run against a small
 * temporary database.
 */
#include "orbendal/search/SearchText.h"

#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orbendal::test {

// Matching may start inside an earlier match, so "aa" is found in "aaaa" at positions 0, 1 and 2.
// An empty text counts 0 rather than matching everywhere, and "*" is an ordinary character.
TEST(SearchTextTest, OccurrencesCountEveryPlaceLetterCaseAside) {
    struct Case {
        const char* value;
        const char* text;
        int places;
    } cases[] = {
        {"Arzt, arzt und ARZT", "arzt", 3},
        {"aaaa", "aa", 3}, // overlapping places count each
        {"Größe", "GRÖ", 1},
        {"Müller", "ü", 1},
        {"ab", "abc", 0},
        {"abc", "", 0},
        {"*", "*", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchText::occurrences(QString::fromUtf8(c.value), QString::fromUtf8(c.text)), c.places)
            << c.value << " / " << c.text;
}

TEST(SearchTextTest, LinesAreWrittenAndReadBackByTheirWholeNumber) {
    // A null value is written as "*", so the line keeps its columns.
    EXPECT_EQ(SearchText::hitLine(57, QVariant(), QStringLiteral("x")), QStringLiteral("57    \t*\tx"));
    EXPECT_EQ(SearchText::printLine(7, QStringLiteral("01.03.2026"), QStringLiteral("*")),
              QStringLiteral(" 7    \t01.03.2026\t*"));
    EXPECT_EQ(SearchText::keyLine(12345, QStringLiteral("K")), QStringLiteral(" 12345     K"));
    struct Case {
        const char* line;
        std::optional<qint64> number;
    } cases[] = {
        {"57    \t01.03.2026\tx", 57},
        {"570    \t01.03.2026\tx", 570},
        {"123456    \t*\t*", 123456}, // six digits stay whole
        {" 12345     key", 12345},
        {"\t*", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchText::lineNumber(QString::fromUtf8(c.line)), c.number) << c.line;
}

// The first comma or point is the decimal sign and a second one ends the number: "01.03.1997"
// gives 1.03. Blanks, tabs and line breaks between digits are skipped, "&H1F" is read as
// hexadecimal 31, and "3e2x" as 3 times 100. Text that does not start with a number gives 0.
TEST(SearchTextTest, NumericValuesReadTheDecimalCommaAndThePoint) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12,50", 12.5},    {"12.50", 12.5},   {"01.03.1997", 1.03}, {"", 0},        {"abc", 0},
        {" 1 2\t3", 123},   {"7 Stück", 7},    {"-2,5", -2.5},       {"2.5,1", 2.5}, {"12,5 Euro. 3", 12.5},
        {"{\\rtf1 12}", 0}, {"&H1F Rest", 31}, {"1\r\n2", 12},       {"3e2x", 300},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SearchText::numericValue(QString::fromUtf8(c.text)), c.value) << c.text;
    EXPECT_EQ(SearchText::sumText(19.5, QStringLiteral(",")), QStringLiteral("19,5"));
    EXPECT_EQ(SearchText::sumText(3, QStringLiteral(",")), QStringLiteral("3"));
}

TEST(SearchTextTest, ACriterionTakesTheTypedTextOnlyAsAValue) {
    QTemporaryDir dir;
    auto db = plat::db::Database::createFromSchema(
        dir.filePath(QStringLiteral("t.mdb")), QStringLiteral("DayEntryRecord"), QStringLiteral("Plenvo"));
    ASSERT_TRUE(db);
    auto rs = db->openRecordset(QStringLiteral("Plenvo"));
    ASSERT_TRUE(rs);
    // Anna comes first to show that the search passes over a name without the prefix; the other
    // two differ in letter case.
    for (const char* name : {"Anna", "O'Neil", "o'neill"}) {
        ASSERT_TRUE(rs->addNew());
        rs->setValue(QStringLiteral("Nome"), QString::fromUtf8(name));
        ASSERT_TRUE(rs->update());
    }
    ASSERT_TRUE(rs->findFirst(SearchText::prefixCriterion(QStringLiteral("Nome"), QStringLiteral("o'nei"))));
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(QStringLiteral("Nome")).toString(), QStringLiteral("O'Neil"));
    ASSERT_TRUE(rs->findNext(SearchText::prefixCriterion(QStringLiteral("Nome"), QStringLiteral("o'nei"))));
    EXPECT_EQ(rs->value(QStringLiteral("Nome")).toString(), QStringLiteral("o'neill"));
    // Taken as a plain value, this text is the prefix of no name. If its quotes ended the value,
    // the OR part would hold for every record and noMatch() would be false.
    const auto injected =
        rs->findFirst(SearchText::prefixCriterion(QStringLiteral("Nome"), QStringLiteral("' OR '1'='1")));
    EXPECT_TRUE(rs->noMatch()) << injected.message().toStdString();
    db->close();
}

} // namespace orbendal::test
