/*
 * Tests two displays of the main window: ShowRecordPosition writes mode, position and count into
 * Label8, and ShowTypeFilter names the chosen type in InfoTipo. The mode is read off two button
 * captions: Speichern on NeueAdresse means a new entry, OK on AdresseAendern an edit. The tests
 * therefore set captions and move AddressRs before the call. Showing the position must not move
 * the current row.
 */
#include "tests/velmora/core/CoreFixture.h"

#include "tests/support/CaptionFit.h"

#include "velmora/letters/mala.h"
#include "velmora/mainwindow/RecordPosition.h"

#include <sqlite3.h>

using namespace velmora;
using namespace velmora::test;

namespace {

class RecordPositionTest : public CoreTest {
protected:
    void expectLabel8(const char* caption, int back, int fore) {
        EXPECT_EQ(hm().Label8.caption(), QString::fromUtf8(caption));
        EXPECT_EQ(hm().Label8.backColor(), back);
        EXPECT_EQ(hm().Label8.foreColor(), fore);
    }
};

TEST_F(RecordPositionTest, EmptyTableShowsNoughtOfNoughtAndNewEntryOne) {
    openAddresses({});
    // An empty table has no current row either, yet the call succeeds here, unlike after the last
    // row of a filled table.
    ASSERT_TRUE(ShowRecordPosition());
    expectLabel8("Eintrag 0 von 0 ", Rgb(192, 192, 192), Rgb(0, 0, 96));
    hm().NeueAdresse.setCaption("Speichern");
    ASSERT_TRUE(ShowRecordPosition());
    // A new entry is shown as the count plus one, so 0 rows give 1 and 120 rows give 121.
    expectLabel8("Neuer Eintrag 1 ", Rgb(255, 0, 0), Rgb(255, 255, 255));
}

TEST_F(RecordPositionTest, PositionFollowsTheSortOrderAndTheEditState) {
    QList<Row> rows;
    for (int i = 0; i < 120; ++i)
        rows.append({{"Nachname", QStringLiteral("N%1").arg(119 - i, 3, 10, QLatin1Char('0'))}});
    openAddresses(rows);
    vm().AddressRs.setSort("[Nachname]");
    // The sorted rows come in a second recordset opened from the first, which then has to take its
    // place in AddressRs.
    auto sorted = vm().AddressRs.openRecordset();
    ASSERT_TRUE(sorted);
    vm().AddressRs = *sorted;
    vm().AddressRs.moveFirst();
    ASSERT_TRUE(ShowRecordPosition());
    expectLabel8("Eintrag 1 von 120 ", Rgb(192, 192, 192), Rgb(0, 0, 96));
    EXPECT_EQ(vm().AddressRs.value("Laufendenummer").toInt(), 120); // number 120 comes first

    vm().AddressRs.moveNext();
    vm().AddressRs.moveNext();
    hm().AdresseAendern.setCaption("OK");
    ASSERT_TRUE(ShowRecordPosition());
    expectLabel8("Ändern 3 von 120 ", Rgb(255, 0, 0), Rgb(255, 255, 0));
    // Two steps from N000 lead to N002, which is entry 118.
    EXPECT_EQ(vm().AddressRs.value("Laufendenummer").toInt(), 118); // the row did not move

    hm().AdresseAendern.setCaption("&Bearbeiten");
    hm().NeueAdresse.setCaption("Speichern");
    ASSERT_TRUE(ShowRecordPosition());
    expectLabel8("Neuer Eintrag 121 ", Rgb(255, 0, 0), Rgb(255, 255, 255));
}

// At five and six digits the position line keeps to the one line its label shows, whole;
// shorter lines have the window's font again.
TEST_F(RecordPositionTest, LongPositionLinesShowWholeOnOneLine) {
    openAddresses({});
    // Taken before the first position line is shown, since a long line can change the font size of
    // the label.
    const double windowFont = hm().fontSize();
    // The cases share one growing table, so their order matters: 99999 rows first, then one more
    // to make 100000. An empty add keeps the rows as they are.
    const struct {
        const char* add; // rows added to the table first
        bool last;       // the last entry shown, else the one before
        const char* mode;
        const char* caption;
    } kCases[] = {
        {"99999", true, "", "Eintrag 99999 von 99999 "}, {"", true, "OK", "Ändern 99999 von 99999 "},
        {"1", true, "", "Eintrag 100000 von 100000 "},   {"", false, "", "Eintrag 99999 von 100000 "},
        {"", true, "OK", "Ändern 100000 von 100000 "},   {"", true, "Speichern", "Neuer Eintrag 100001 "},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.caption);
        if (*c.add) {
            // The query counts from 1 up to the wanted number and inserts one row for each step,
            // all in one statement. With 1 the count ends at its first row, so exactly one row is
            // added.
            const QByteArray sql =
                "INSERT INTO Adressenstamm (Nachname) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                "SELECT i + 1 FROM n WHERE i < " +
                QByteArray(c.add) + ") SELECT 'N' || i FROM n";
            ASSERT_EQ(sqlite3_exec(vm().AddressDb.rawHandle(), sql.constData(), nullptr, nullptr, nullptr),
                      SQLITE_OK);
            // The rows were inserted past the recordset, so a new one is opened to count them and
            // reach the last.
            auto rs = vm().AddressDb.openRecordset(QStringLiteral("Adressenstamm"));
            ASSERT_TRUE(rs);
            vm().AddressRs = *rs;
        }
        vm().AddressRs.moveLast();
        if (!c.last)
            vm().AddressRs.movePrevious();
        // Both captions are set in each pass, so the mode of the case before does not linger.
        hm().AdresseAendern.setCaption(QLatin1String(c.mode) == "OK" ? "OK" : "&Bearbeiten");
        hm().NeueAdresse.setCaption(QLatin1String(c.mode) == "Speichern" ? "Speichern" : "&Neu");
        ASSERT_TRUE(ShowRecordPosition());
        EXPECT_EQ(hm().Label8.caption(), QString::fromUtf8(c.caption));
        // The search covers the whole window; only a finding for Label8 matters here.
        for (const auto& o : suite::test::CaptionFit::overflows(hm()))
            EXPECT_NE(o.control, "Label8") << o.needed << " px of " << o.room;
    }
    // The last case left this button on Speichern, which would still show a new entry.
    hm().NeueAdresse.setCaption("&Neu");
    vm().AddressRs.moveFirst();
    ASSERT_TRUE(ShowRecordPosition());
    EXPECT_EQ(hm().Label8.caption(), "Eintrag 1 von 100000 ");
    EXPECT_EQ(hm().Label8.fontSize(), windowFont);
}

TEST_F(RecordPositionTest, NoCurrentRowLeavesTheLabelAsItWas) {
    openAddresses({{{"Nachname", "a"}}});
    ASSERT_TRUE(ShowRecordPosition());
    vm().AddressRs.moveNext();
    ASSERT_TRUE(vm().AddressRs.eof());
    // The marker shows that a failed call writes nothing, which the old position text could not
    // tell apart from a rewrite.
    hm().Label8.setCaption("vorher");
    EXPECT_FALSE(ShowRecordPosition());
    EXPECT_EQ(hm().Label8.caption(), "vorher");
}

TEST_F(RecordPositionTest, TypeFilterNamesTheTypeOrAllEntries) {
    for (int i = 0; i <= 6; ++i)
        hm().Typenliste(i).setCaption(QStringLiteral("Typ-%1").arg(i));
    struct Case {
        const char* pattern;
        const char* caption;
        int colour;
    };
    const Case cases[] = {
        {"??1????", "Typ-2", Rgb(255, 0, 0)}, {"0010000", "Typ-2", Rgb(255, 0, 0)},
        {"1??????", "Typ-0", Rgb(255, 0, 0)}, {"??????1", "Typ-6", Rgb(255, 0, 0)},
        {"", "Alle Einträge", Rgb(0, 0, 0)},  {"1?1????", "Alle Einträge", Rgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Reset in each pass, so the changed text must come from this very call.
        app().get<mala>().Label14.setCaption("UPDATED");
        vm().TypeFilterPattern = QString::fromLatin1(c.pattern);
        ShowTypeFilter();
        EXPECT_EQ(hm().InfoTipo.caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(hm().InfoTipo.foreColor(), c.colour);
        EXPECT_EQ(app().get<mala>().Label14.caption(), "NOT UPDATED");
    }
}

} // namespace
