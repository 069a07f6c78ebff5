#include "tests/velmora/core/CoreFixture.h"

#include "velmora/letters/mala.h"
#include "velmora/mainwindow/RecordPosition.h"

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
    ASSERT_TRUE(ShowRecordPosition());
    expectLabel8("Eintrag 0 von 0 ", Rgb(192, 192, 192), Rgb(0, 0, 96));
    hm().NeueAdresse.setCaption("Speichern");
    ASSERT_TRUE(ShowRecordPosition());
    expectLabel8("Neuer Eintrag 1 ", Rgb(255, 0, 0), Rgb(255, 255, 255));
}

TEST_F(RecordPositionTest, PositionFollowsTheSortOrderAndTheEditState) {
    QList<Row> rows;
    for (int i = 0; i < 120; ++i)
        rows.append({{"Nachname", QStringLiteral("N%1").arg(119 - i, 3, 10, QLatin1Char('0'))}});
    openAddresses(rows);
    vm().AddressRs.setSort("[Nachname]");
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
    EXPECT_EQ(vm().AddressRs.value("Laufendenummer").toInt(), 118); // the row did not move

    hm().AdresseAendern.setCaption("&Bearbeiten");
    hm().NeueAdresse.setCaption("Speichern");
    ASSERT_TRUE(ShowRecordPosition());
    expectLabel8("Neuer Eintrag 121 ", Rgb(255, 0, 0), Rgb(255, 255, 255));
}

TEST_F(RecordPositionTest, NoCurrentRowLeavesTheLabelAsItWas) {
    openAddresses({{{"Nachname", "a"}}});
    ASSERT_TRUE(ShowRecordPosition());
    vm().AddressRs.moveNext();
    ASSERT_TRUE(vm().AddressRs.eof());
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
        app().get<mala>().Label14.setCaption("UPDATED");
        vm().TypeFilterPattern = QString::fromLatin1(c.pattern);
        ShowTypeFilter();
        EXPECT_EQ(hm().InfoTipo.caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(hm().InfoTipo.foreColor(), c.colour);
        EXPECT_EQ(app().get<mala>().Label14.caption(), "NOT UPDATED");
    }
}

} // namespace
