/*
 * Tests RecordToMask, which shows the current address row in the main window and carries it on to
 * the dialer, the history list, the serial letter list and the picture preview. The row comes from
 * AddressRs; Label9, the options in config and vm().Settings decide on the extras. Without a
 * current row the boxes are cleared and the lists are left alone. Many tests show several rows in
 * turn, because a value left over from the entry before is what they have to catch.
 */
#include "tests/velmora/core/CoreFixture.h"

#include "platform/system/Rtf.h"
#include "velmora/letters/mala.h"
#include "velmora/phone/DIALER.h"
#include "velmora/selection/Aform.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/selection/replay.h"

#include <QFile>

using namespace velmora;
using namespace velmora::test;

namespace {

// Makes each text "column-tag", such as "Firma-a", so a value in the wrong control tells which
// column it came from. Telex is left out because it names the picture file, and the picture tests
// set it themselves.
Row fullRow(const QString& tag) {
    Row r;
    for (const char* c : {"Schluessel",
                          "Titel",
                          "Firma",
                          "Departament",
                          "Nachname",
                          "Vorname",
                          "Strasse",
                          "Staat",
                          "Stadteil",
                          "PLZ",
                          "Stadt",
                          "Landescod",
                          "Land",
                          "Geburtstag",
                          "Telefon",
                          "Telefax",
                          "Celphone",
                          "Texto",
                          "Firmenregisternummer",
                          "Staatsregister",
                          "Passportnummer",
                          "Postfach",
                          "A1",
                          "A10",
                          "B1",
                          "B10",
                          "C1",
                          "C2",
                          "C3",
                          "C4",
                          "PROG1",
                          "PROG20",
                          "Datum",
                          "Zeit",
                          "Partei",
                          "vorwahl",
                          "recdate",
                          "rectime",
                          "TEL1",
                          "TEL4",
                          "Bank",
                          "BankLeitZahl",
                          "Kontonummer",
                          "Som",
                          "Video",
                          "imagem",
                          "Campo1",
                          "Campo2",
                          "CampoM1",
                          "CampoM2"})
        r[QString::fromLatin1(c)] = QString::fromLatin1(c) + QLatin1Char('-') + tag;
    // Typ and the notes are read in a format of their own, so they cannot hold the plain pattern.
    r["Typ"] = "1010000";
    r["Bemerkung"] = plat::sys::Rtf::fromPlainText("Notiz " + tag);
    return r;
}

class RecordToMaskTest : public CoreTest {};

TEST_F(RecordToMaskTest, ShowsEveryColumnInItsControl) {
    openAddresses({fullRow("a")});
    // openAddresses has already moved to the first row, so no moveTo is needed.
    RecordToMask();

    auto& af = app().get<Aform>();
    const std::pair<plat::forms::Control*, const char*> expected[] = {
        {&hm().feld(0), "Schluessel-a"},
        {&hm().feld(12), "Land-a"},
        {&hm().feld(13), "Geburtstag-a"},
        {&hm().feld(17), "Celphone-a"},
        {&hm().feld(18), "Texto-a"},
        {&hm().feld(22), "Postfach-a"},
        {&af.FeldA(10), "A10-a"},
        {&af.feldB(1), "B1-a"},
        {&hm().feldnum(3), "C4-a"},
        {&hm().prog(20), "PROG20-a"},
        {&hm().Datum, "Datum-a"},
        {&hm().rectime, "rectime-a"},
        {&hm().Partido, "Partei-a"},
        {&hm().Ramal, "vorwahl-a"},
        {&hm().tel4, "TEL4-a"},
        {&hm().feldbank(0), "BankLeitZahl-a"},
        {&hm().feldbank(1), "Kontonummer-a"},
        {&hm().feldbank(2), "Bank-a"},
        {&hm().Text9, "Som-a"},
        {&hm().Text10, "Video-a"},
        {&hm().Text11, "imagem-a"},
        {&hm().Text14, "CampoM1-a"},
        {&hm().Text15, "CampoM2-a"},
        {&hm().LaufendeNummer, "1"},
    };
    for (const auto& [control, value] : expected) {
        SCOPED_TRACE(control->fullName().toStdString());
        // Text boxes and labels are checked alike: a control without a Text property gives an
        // invalid value, and its Caption is read instead.
        QVariant shown = control->get("Text");
        if (!shown.isValid())
            shown = control->get("Caption");
        EXPECT_EQ(shown.toString(), QString::fromLatin1(value));
    }
    // Trimmed, so that a line end coming from the RTF document does not matter.
    EXPECT_EQ(hm().Bemerkung.text().trimmed(), "Notiz a");
    // The mask 1010000 ticks the boxes at index 0 and 2.
    EXPECT_EQ(hm().Typenliste(0).value(), 1);
    EXPECT_EQ(hm().Typenliste(1).value(), 0);
    EXPECT_EQ(hm().Typenliste(2).value(), 1);
    EXPECT_EQ(hm().Label12.caption(), "Siehe verknüpfte Dateien");
    EXPECT_TRUE(hm().Command3D2.visible());
    // The button shows Image6 while Conexted is hidden and Image7 while it is visible; a later
    // test covers the second case.
    EXPECT_EQ(hm().Command3D2.picture(), hm().Image6.picture()); // documents page closed
    EXPECT_EQ(hm().SSCommand2.picture(), hm().Image11.picture());
    EXPECT_EQ(hm().SSCommand5.picture(), hm().Image9.picture());
    EXPECT_TRUE(hm().SSCommand4.visible());
    EXPECT_TRUE(hm().SSCommand6.visible());
    // Showing a row sends Stop to the media player, while an empty table sends it nothing.
    EXPECT_EQ(hm().lastMediaCommand(), "Stop");
    EXPECT_EQ(hm().Label8.caption(), "Eintrag 1 von 1 ");
    // This box shows Telex, which the row lacks, so it is empty and hidden.
    EXPECT_EQ(hm().feld(16).text(), "");
    EXPECT_FALSE(hm().feld(16).visible());
}

TEST_F(RecordToMaskTest, TypeMaskTicksOnlyTheBoxesMarkedOne) {
    // The places of the text stand for the boxes from left to right, and only the character 1
    // ticks one. A short text leaves the rest clear, so "1" gives 1000000. An eighth character is
    // ignored, and "x1?0" ticks just the second box.
    const std::pair<const char*, const char*> cases[] = {
        {"1010000", "1010000"}, {"1", "1000000"},        {"0000001", "0000001"}, {"", "0000000"},
        {"0000000", "0000000"}, {"11111111", "1111111"}, {"x1?0", "0100000"},
    };
    QList<Row> rows;
    for (const auto& c : cases)
        rows.append({{"Typ", QString::fromLatin1(c.first)}});
    openAddresses(rows);
    // The rows follow each other in the same window, so a leftover tick would show: the empty mask
    // after 0000001 has to clear the last box.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].first);
        moveTo(i + 1);
        RecordToMask();
        QString ticked;
        for (int k = 0; k <= 6; ++k)
            ticked += QString::number(hm().Typenliste(k).value());
        EXPECT_EQ(ticked, QString::fromLatin1(cases[i].second));
    }
}

TEST_F(RecordToMaskTest, ARowOfNullsEmptiesTheMaskAndHidesItsButtons) {
    // The full row is shown first, so the row of Nulls has something to clear.
    openAddresses({fullRow("a"), Row{{"Typ", QVariant()}}});
    RecordToMask();
    moveTo(2);
    RecordToMask();

    for (int i = 0; i <= 22; ++i)
        EXPECT_EQ(hm().feld(i).text(), QString()) << i;
    EXPECT_EQ(app().get<Aform>().FeldA(1).text(), QString());
    EXPECT_EQ(hm().Bemerkung.text(), QString());
    for (int k = 0; k <= 6; ++k)
        EXPECT_EQ(hm().Typenliste(k).value(), 0);
    EXPECT_EQ(hm().LaufendeNummer.caption(), "2");
    EXPECT_FALSE(hm().Command3D2.visible());
    EXPECT_FALSE(hm().Conexted.visible());
    EXPECT_FALSE(hm().SSCommand4.visible());
    EXPECT_FALSE(hm().SSCommand6.visible());
    // This button is checked by its picture: Image11 for the full row becomes Leerbild here.
    EXPECT_EQ(hm().SSCommand2.picture(), hm().Leerbild.picture());
    // The dialer's running-number rule puts the firm (none here) in place of a blank name.
    EXPECT_EQ(app().get<DIALER>().Text1.text(), "");
    EXPECT_TRUE(hm().Image1.picture().isNull());
    EXPECT_EQ(vm().TypeMaskWork, "1010000"); // a Null type leaves the kept mask alone
}

TEST_F(RecordToMaskTest, TheDialerGetsTheEntryNowShown) {
    openAddresses({{{"Vorname", "Anna"}, {"Nachname", "Berg"}, {"Telefon", "030 1"}, {"Celphone", "0170"}},
                   {{"Nachname", "Ohne"}, {"TEL2", "040 2"}}});
    RecordToMask();
    moveTo(2);
    RecordToMask();
    auto& d = app().get<DIALER>();
    EXPECT_EQ(d.Text2.text(), "2");
    // The name is first name, blank, last name, so without a first name it starts with the blank.
    EXPECT_EQ(d.Text1.text(), " Ohne");
    // The second entry has no Telefon, so the number of the first one must be gone.
    EXPECT_EQ(d.Text6.text(), "");
    // Dialnumber does not follow the column numbers: TEL2 is at index 4 and Celphone at index 2.
    EXPECT_EQ(d.Dialnumber(4).caption(), "040 2");
    moveTo(1);
    RecordToMask();
    EXPECT_EQ(d.Text1.text(), "Anna Berg");
    EXPECT_EQ(d.Text6.text(), "030 1");
    EXPECT_EQ(d.Dialnumber(2).caption(), "0170");
    EXPECT_EQ(d.Text2.text(), "1");
}

TEST_F(RecordToMaskTest, WithoutACurrentRowTheMaskIsClearedNotLeftOnAnotherEntry) {
    openAddresses({fullRow("a"), fullRow("b")});
    RecordToMask();
    // The list is made visible and given a line with the number of an existing entry, so a
    // selection would be possible. It must still stay at -1, because no row is current.
    app().get<mala>().show();
    auto& list = app().get<mala>().Schnelleauswahlliste;
    list.addItem("eins");
    list.setItemData(0, 1);
    list.setListIndex(-1);
    vm().AddressRs.moveLast();
    vm().AddressRs.moveNext(); // after the last row
    ASSERT_TRUE(vm().AddressRs.eof());
    // The request for a history line is not used up when there is no row to add.
    hm().Label9.setCaption("REPLAY ON");

    RecordToMask();

    EXPECT_EQ(hm().feld(0).text(), QString());
    EXPECT_EQ(hm().LaufendeNummer.caption(), QString());
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(hm().Label9.caption(), "REPLAY ON");
}

TEST_F(RecordToMaskTest, AnEmptyTableOnlyClearsAndShowsTheCount) {
    openAddresses({});
    hm().feld(3).setText("alt");
    hm().Label9.setCaption("REPLAY ON");
    // Set by hand, so that hiding the button would be noticed. On an empty table the work ends
    // after the clear and the count, and the buttons keep their state.
    hm().SSCommand4.setVisible(true);
    RecordToMask();
    EXPECT_EQ(hm().feld(3).text(), QString());
    EXPECT_EQ(hm().Label8.caption(), "Eintrag 0 von 0 ");
    EXPECT_EQ(hm().Label9.caption(), "REPLAY ON");
    EXPECT_TRUE(hm().SSCommand4.visible());
    EXPECT_EQ(hm().lastMediaCommand(), QString());
    // peek does not load the form, so a null pointer shows that the dialer was never brought up.
    EXPECT_EQ(app().peek<DIALER>(), nullptr);
}

TEST_F(RecordToMaskTest, HistoryOnlyWhenAskedAndWanted) {
    openAddresses({{{"Firma", "F"}, {"Vorname", "Anna"}, {"Nachname", "Berg"}, {"Schluessel", "k"}}});
    auto& list = app().get<replay>().Schnelleauswahlliste;
    // A request that has been dealt with is overwritten with 22 blanks.
    const QString blanks(22, QLatin1Char(' '));

    hm().Label9.setCaption("REPLAY ON");
    // With the option off nothing is added, but the request is still used up. Switching the option
    // on afterwards therefore adds nothing until Label9 asks again.
    tickOption("Check3D5", false);
    RecordToMask();
    EXPECT_EQ(list.listCount(), 0);
    EXPECT_EQ(hm().Label9.caption(), blanks);

    tickOption("Check3D5", true);
    RecordToMask(); // Label9 is blanks now: no request
    EXPECT_EQ(list.listCount(), 0);

    hm().Label9.setCaption("REPLAY ON");
    RecordToMask();
    ASSERT_EQ(list.listCount(), 1);
    EXPECT_EQ(list.list(0), "1\tAnna Berg\tk");
    EXPECT_EQ(hm().Label9.caption(), blanks);
}

TEST_F(RecordToMaskTest, SerialLetterListSelectsTheLineOfTheEntryOnlyWhenVisible) {
    vm().Settings[190] = QStringLiteral("7"); // all entries
    openAddresses({{{"Nachname", "a"}, {"Typ", "1000000"}}, {{"Nachname", "b"}, {"Typ", "1000000"}}});
    auto& m = app().get<mala>();
    // While the window is hidden its list is neither filled nor given a selection.
    RecordToMask(); // hidden: untouched
    EXPECT_EQ(m.Schnelleauswahlliste.listIndex(), -1);
    m.show(); // fills the list
    ASSERT_EQ(m.Schnelleauswahlliste.listCount(), 2);
    moveTo(2);
    RecordToMask();
    // Now that the window is visible, showing entry 2 selects its line, index 1.
    EXPECT_EQ(m.Schnelleauswahlliste.listIndex(), 1);
}

TEST_F(RecordToMaskTest, PictureFollowsTheFileNamedInTheEntry) {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString png = work("bild.png");
    ASSERT_TRUE(img.save(png));
    // Three cases in turn: a file that exists, a path with no file behind it, and no path at all.
    openAddresses({{{"Telex", png}}, {{"Telex", work("fehlt.png")}}, {{"Nachname", "ohne"}}});

    RecordToMask();
    EXPECT_FALSE(hm().Image1.picture().isNull());
    // Both numbers are padded to three places, so 40 and 20 each get a blank in front.
    EXPECT_EQ(hm().Label16.caption(), " 40 x  20");
    // The path is hidden while its picture can be shown.
    EXPECT_FALSE(hm().feld(16).visible());

    moveTo(2);
    RecordToMask();
    // The picture of the entry before has to go, even though the new file cannot be loaded.
    EXPECT_TRUE(hm().Image1.picture().isNull());
    EXPECT_TRUE(hm().feld(16).visible()); // the missing file's path stays in sight
    EXPECT_EQ(hm().Label16.caption(), QString());

    moveTo(3);
    RecordToMask();
    EXPECT_TRUE(hm().Image1.picture().isNull());
    // Label32 gives the width of Image1 as a whole number, also for an entry without a picture.
    EXPECT_EQ(hm().Label32.caption(), QString::number(qRound(hm().Image1.width())));
}

TEST_F(RecordToMaskTest, PreviewOnlyWhilePicturesAreWanted) {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(work("bild.png")));
    openAddresses({{{"Nachname", "x"}, {"Telex", "bild.png"}}});
    RecordToMask();
    // With the option off the preview window is not even loaded, let alone shown.
    EXPECT_EQ(app().loadedByName("prever"), nullptr);
    tickOption("SSCheck9", true);
    RecordToMask();
    ASSERT_NE(app().loadedByName("prever"), nullptr);
    EXPECT_TRUE(app().loadedByName("prever")->isShown());
}

TEST_F(RecordToMaskTest, LinkedDocumentIndicatorFollowsTheFirstDocumentAndThePage) {
    // Only the first document counts: the row with just PROG2 gets neither the label text nor the
    // button.
    openAddresses({{{"PROG2", "/doc/b.txt"}}, {{"PROG1", "/doc/a.txt"}}});
    RecordToMask();
    EXPECT_EQ(hm().Label12.caption(), QString());
    EXPECT_FALSE(hm().Command3D2.visible());
    moveTo(2);
    hm().Conexted.setVisible(true);
    RecordToMask();
    EXPECT_TRUE(hm().Command3D2.visible());
    EXPECT_EQ(hm().Command3D2.picture(), hm().Image7.picture());
}

TEST_F(RecordToMaskTest, AColumnTheTableLacksLeavesItsControlAlone) {
    openAddresses({{{"Nachname", "Berg"}}}, QStringLiteral("Typ"));
    // Ticked beforehand to tell a missing column from a Null one: a Null Typ would clear this box,
    // a missing one leaves it ticked.
    hm().Typenliste(3).setValue(1);
    RecordToMask();
    EXPECT_EQ(hm().feld(4).text(), "Berg");
    EXPECT_EQ(hm().Typenliste(3).value(), 1); // a failed test is no pass: nothing is set
    EXPECT_EQ(hm().Typenliste(0).value(), 0);

    openAddresses({{{"Nachname", "Kurz"}}}, QStringLiteral("Video"));
    hm().Text10.setText("vorher");
    // Hidden beforehand, so being visible afterwards is the work of RecordToMask. The text box, in
    // contrast, keeps what it held.
    hm().SSCommand6.setVisible(false);
    RecordToMask();
    EXPECT_EQ(hm().feld(4).text(), "Kurz");
    EXPECT_EQ(hm().Text10.text(), "vorher");
    EXPECT_TRUE(hm().SSCommand6.visible());
}

TEST_F(RecordToMaskTest, LinkedDocumentColoursComeFromTheSettingsWhenTheyAreNumbers) {
    openAddresses({{{"Nachname", "x"}}});
    // Settings are texts. Number 90 gives the background and 91 the text colour of the document
    // boxes, and a text that is no number is ignored.
    vm().Settings[90] = "255";
    vm().Settings[91] = "keine Farbe";
    // Read before the call, as the colour that must stay when its setting cannot be used.
    const auto fore = hm().prog(5).foreColor();
    RecordToMask();
    EXPECT_EQ(hm().prog(5).backColor(), 255);
    EXPECT_EQ(hm().prog(5).foreColor(), fore);
}

} // namespace
