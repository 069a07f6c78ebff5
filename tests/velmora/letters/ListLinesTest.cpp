#include "velmora/labels/LabelLines.h"
#include "velmora/labels/LabelRules.h"
#include "velmora/letters/ListColumns.h"
#include "velmora/letters/MailMergeKeys.h"
#include "velmora/letters/MailMergeList.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

TEST(ListColumnsTest, FitsTextsToTheirWidth) {
    struct Case {
        QString text;
        int width;
        QString fill;
        QString expected;
    };
    const Case cases[] = {
        {"01.03.1960", 5, " ", "01.03"}, {"01.03.1960", 12, "_", "01.03.1960__"},
        {"Telex12", 5, ".", "Telex"},    {"abc", 5, "", "abc"}, // no fill character: shorter stays unpadded
        {"abcdef", 3, "", "abc"},                               // but longer is still cut
        {"abc", -2, "x", "abc"},                                // a negative width leaves the column as it is
        {" ", 4, "-", " ---"},                                  // an entry without names
    };
    for (const Case& c : cases) {
        ListColumns cols;
        cols.fill = c.fill;
        EXPECT_EQ(cols.fit(c.text, c.width), c.expected) << c.text.toStdString() << " " << c.width;
    }
}

TEST(ListColumnsTest, WidthBoxesReadZeroEmptyAndLettersAsTwenty) {
    EXPECT_EQ(ListColumns::widthOf(""), 20);
    EXPECT_EQ(ListColumns::widthOf("0"), 20);
    EXPECT_EQ(ListColumns::widthOf("abc"), 20);
    EXPECT_EQ(ListColumns::widthOf(" 7"), 7);
    EXPECT_EQ(ListColumns::widthOf("-3"), -3);
}

TEST(MailMergeKeysTest, KeysWithoutLayoutUseTheRunningNumberLayout) {
    for (int key : {18, 19, -1, 29, 500})
        EXPECT_STREQ(MailMergeKeys::layout(key).c1, "Laufendenummer") << key;
    EXPECT_STREQ(MailMergeKeys::layout(5).c3, "Telefax\tStrasse");
    // The telephone keys show the city third, and say so.
    EXPECT_STREQ(MailMergeKeys::layout(17).c3, "Stadt");
    EXPECT_STREQ(MailMergeKeys::layout(17).header, "Celphone / Vorname-Nachname / Stadt");
    EXPECT_STREQ(MailMergeKeys::row(14)->loadName, "Geburtstag");
    EXPECT_STREQ(MailMergeKeys::row(14)->clickName, "Data nascimento");
}

TEST(MailMergeListTest, CriteriaHoldDigitsAndWildcardsOnly) {
    using P = MailMergeList::BirthdayPart;
    EXPECT_EQ(MailMergeList::birthdayCriteria(P::Month, "03"), "[Geburtstag] like '???03?????'");
    EXPECT_EQ(MailMergeList::birthdayCriteria(P::Month, "??"), "[Geburtstag] like '??????????'");
    EXPECT_EQ(MailMergeList::birthdayCriteria(P::Day, "01"), "[Geburtstag] like '01????????'");
    EXPECT_EQ(MailMergeList::birthdayCriteria(P::Year, "1960"), "[Geburtstag] like '??????1960'");
    // What a user types beside digits never reaches the criterion.
    EXPECT_EQ(MailMergeList::birthdayCriteria(P::Day, "1'"), "[Geburtstag] like '1????????'");
    EXPECT_EQ(MailMergeList::birthdayCriteria(P::Year, "19*%"), "[Geburtstag] like '??????19'");

    EXPECT_EQ(MailMergeList::typeCriteria(0), "[Typ] like '1??????'");
    EXPECT_EQ(MailMergeList::typeCriteria(2), "[Typ] like '??1????'");
    EXPECT_EQ(MailMergeList::typeCriteria(7), "[Typ] like '???????'");
    EXPECT_EQ(MailMergeList::typeCriteria(-1), "");
    EXPECT_EQ(MailMergeList::typeCriteria(8), "");
}

TEST(LabelLinesTest, ChoicesGiveTheirFields) {
    LabelLines::Fields f;
    f[1] = "Dr.";
    f[4] = "Meier";
    f[5] = "Anna";
    f[9] = "50667";
    f[10] = "Köln";
    f[8] = "Altstadt";
    f[14] = "0221 1";
    f[17] = "0170 2";
    EXPECT_EQ(LabelLines::choices().size(), 17);
    EXPECT_EQ(LabelLines::text("Vorname + Nachname", f, "Tel.:", "Cel.:"), "Anna Meier");
    EXPECT_EQ(LabelLines::text("PLZ + Stadt + Stadteil", f, "Tel.:", "Cel.:"), "50667 Köln Altstadt");
    EXPECT_EQ(LabelLines::text("Telefon", f, "Tel.:", "Cel.:"), "Tel.:0221 1");
    EXPECT_EQ(LabelLines::text("Celphone", f, "Tel.:", "Cel.:"), "Cel.:0170 2");
    EXPECT_EQ(LabelLines::text("Leer", f, "Tel.:", "Cel.:"), "");
    EXPECT_EQ(LabelLines::text("vorname", f, "Tel.:", "Cel.:"), "");
}

TEST(LabelRunTest, CentimetresByTheirLeadingNumber) {
    const auto twips = [](const char* cm) { return LabelRules::twips(LabelRules::scan(cm)); };
    EXPECT_EQ(twips("3.5"), 1984); // 1984.5 to the even neighbour
    EXPECT_EQ(twips(" 1cm"), 567);
    EXPECT_EQ(twips(""), 0);
    EXPECT_EQ(twips("9999999"), std::nullopt);
}

} // namespace
} // namespace velmora::test
