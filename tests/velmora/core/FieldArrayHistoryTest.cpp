/*
 * Tests two functions that read the row AddressRs stands on. RecordToFieldArray copies its columns
 * to numbered elements of vm().CurrentRecordFields, with the notes turned into plain text.
 * AddToHistoryList adds a line for the row to the list in replay, or selects the line that is
 * already there. Each line keeps the running number as item data, so an entry can be found again
 * even when its text shows no number.
 */
#include "tests/velmora/core/CoreFixture.h"

#include "platform/system/Rtf.h"
#include "velmora/core/RecordToFieldArray.h"
#include "velmora/selection/HistoryList.h"
#include "velmora/selection/replay.h"

using namespace velmora;
using namespace velmora::test;

namespace {

class FieldArrayTest : public CoreTest {};

TEST_F(FieldArrayTest, FillsTheElementsThePrintersReadAndNoOthers) {
    Row full;
    for (const char* c : {"Schluessel", "Titel", "Firma", "Departament", "Nachname", "Vorname", "Strasse",
                          "Staat", "Stadteil", "PLZ", "Stadt", "Landescod", "Land", "Geburtstag", "Telefon",
                          "Telefax", "Telex", "Celphone"})
        full[QString::fromLatin1(c)] = QString::fromLatin1(c);
    full["Bemerkung"] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Erste {\\b fette} Zeile\\par Zweite\\par}";
    // The second row lacks two columns, which the array must show as empty instead of keeping the
    // texts of the first row.
    Row nullName = full;
    nullName.remove("Vorname");
    nullName.remove("Bemerkung");
    openAddresses({full, nullName});
    hm().Bemerkung.setText("bleibt");

    ASSERT_TRUE(RecordToFieldArray());
    // A reference, so the checks after the second call see the refilled elements.
    const auto& f = vm().CurrentRecordFields;
    const std::pair<int, const char*> expected[] = {
        {0, "Schluessel"}, {1, "Titel"},    {2, "Firma"},    {4, "Nachname"}, {5, "Vorname"},
        {6, "Strasse"},    {7, "Staat"},    {8, "Stadteil"}, {9, "PLZ"},      {10, "Stadt"},
        {12, "Land"},      {14, "Telefon"}, {17, "Celphone"}};
    for (const auto& [index, value] : expected)
        EXPECT_EQ(f[index], QString::fromLatin1(value)) << index;
    // The bold markup falls away, the inner paragraph mark becomes a line end, and the last one
    // leaves nothing behind.
    EXPECT_EQ(f[18], "Erste fette Zeile\r\nZweite");
    // Elements 3, 11, 13, 15 and 16 would belong to Departament, Landescod, Geburtstag, Telefax
    // and Telex. The row fills those columns, so the empty elements show that they are passed
    // over.
    for (int i : {3, 11, 13, 15, 16, 19, 33, 50})
        EXPECT_EQ(f[i], QString()) << i;
    EXPECT_EQ(hm().Bemerkung.text(), "bleibt"); // the notes box is not the converter

    moveTo(2);
    ASSERT_TRUE(RecordToFieldArray());
    EXPECT_EQ(f[5], QString());
    EXPECT_EQ(f[18], QString());
    EXPECT_EQ(f[4], "Nachname");
}

TEST_F(FieldArrayTest, EmptyTableAndMissingRowChangeNothing) {
    openAddresses({});
    vm().CurrentRecordFields[4] = "vorher";
    // An empty table counts as success, while a position after the last row is an error; the array
    // keeps its content in both cases.
    EXPECT_TRUE(RecordToFieldArray());
    EXPECT_EQ(vm().CurrentRecordFields[4], "vorher");

    openAddresses({{{"Nachname", "x"}}});
    vm().AddressRs.moveNext();
    EXPECT_EQ(RecordToFieldArray().code(), plat::db::ErrorCode::NoCurrentRecord);
    EXPECT_EQ(vm().CurrentRecordFields[4], "vorher");
}

class HistoryTest : public CoreTest {
protected:
    plat::forms::ListBox& list() { return app().get<replay>().Schnelleauswahlliste; }
};

TEST_F(HistoryTest, AddsEntryAndSeparatorLinesAndSelectsKnownEntries) {
    QList<Row> rows;
    for (int i = 1; i <= 120; ++i)
        rows.append({{"Nachname", QStringLiteral("N%1").arg(i)}});
    // Running numbers start at 1, so index 11 is entry 12 and index 119 is entry 120.
    rows[11] = {{"Firma", ""}, {"Vorname", "Anna"}, {"Nachname", "Berg"}, {"Schluessel", "k12"}};
    rows[119] = {{"Firma", "F"}, {"Nachname", "Zwölf"}, {"Schluessel", "k120"}};
    openAddresses(rows);

    moveTo(12);
    ASSERT_TRUE(AddToHistoryList());
    moveTo(120);
    ASSERT_TRUE(AddToHistoryList());
    moveTo(3);
    ASSERT_TRUE(AddToHistoryList());
    ASSERT_EQ(list().listCount(), 3);
    EXPECT_EQ(list().list(0), "12\tAnna Berg\tk12");
    EXPECT_EQ(list().itemData(0), 12);
    EXPECT_EQ(list().list(1), "120\t Zwölf\tk120"); // no first name: a blank, then the last name
    // Entry 3 has only a last name and gets a line of dashes, but its number is still kept as item
    // data.
    EXPECT_EQ(list().list(2), "\t------------------------");
    EXPECT_EQ(list().itemData(2), 3);

    moveTo(12);
    ASSERT_TRUE(AddToHistoryList());
    // A known entry is selected and not added twice: entry 12 at index 0, entry 3 at index 2
    // despite its dashes.
    EXPECT_EQ(list().listCount(), 3);
    EXPECT_EQ(list().listIndex(), 0);
    moveTo(3);
    ASSERT_TRUE(AddToHistoryList());
    EXPECT_EQ(list().listIndex(), 2);
}

TEST_F(HistoryTest, NoCurrentRowAddsNothingAndLongListsStillGrow) {
    openAddresses({{{"Firma", "F"}}});
    for (int i = 0; i < 101; ++i) {
        list().addItem("x");
        list().setItemData(i, 1000 + i);
    }
    ASSERT_TRUE(AddToHistoryList());
    EXPECT_EQ(list().listCount(), 102);
    vm().AddressRs.moveNext();
    EXPECT_FALSE(AddToHistoryList());
    EXPECT_EQ(list().listCount(), 102);
}

} // namespace
