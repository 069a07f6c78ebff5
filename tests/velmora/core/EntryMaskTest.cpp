/*
 * Tests the way from the boxes of the main window into the open address row, and the clearing of
 * those boxes. MaskToRecord fills the row AddressRs has open but does not store it: addNew or edit
 * has to come before it and update after it. MaskToRecordOrReport does the same and shows a
 * message box when the store is refused. The tests compare columns read afresh with what was
 * typed, and check what a missing or refusing column does to the rest.
 */
#include "tests/velmora/core/CoreFixture.h"

#include "platform/system/Rtf.h"
#include "velmora/selection/Aform.h"
#include "velmora/selection/EntryMask.h"

using namespace velmora;
using namespace velmora::test;

namespace {

class EntryMaskTest : public CoreTest {
protected:
    // Opens a new row after the given rows, as the new-entry command does.
    void startNewRow(const QList<Row>& rows = {}, const QString& dropColumn = {}) {
        openAddresses(rows, dropColumn);
        ASSERT_TRUE(vm().AddressRs.addNew());
    }
    // Stores the open row and returns its running number. It relies on the new row being the last
    // one in the table's order.
    int storeRow() {
        EXPECT_TRUE(vm().AddressRs.update());
        vm().AddressRs.moveLast();
        return vm().AddressRs.value(QStringLiteral("Laufendenummer")).toInt();
    }
};

TEST_F(EntryMaskTest, ClearedMaskStoresEmptyTextsZeroTypesAndAnEmptyNotesDocument) {
    startNewRow();
    // Typed before the clear, so the empty Schluessel column below shows that the clear reached
    // the box.
    hm().feld(0).setText(QStringLiteral("alt"));
    ClearMask();
    hm().Datum.setCaption(QStringLiteral("14.03.2026"));
    hm().Zeit.setCaption(QStringLiteral("10:30:00"));
    ASSERT_TRUE(MaskToRecord());
    const int n = storeRow();

    for (const char* col : {"Schluessel", "Geburtstag", "Telex", "A1", "B10", "C4", "PROG20", "TEL4", "Bank",
                            "Som", "CampoM1", "CampoM2", "recdate"}) {
        SCOPED_TRACE(col);
        const QVariant v = stored(n, QString::fromLatin1(col));
        // Null and an empty text both give an empty string from toString, so the difference needs
        // a check of its own: a cleared box stores an empty text, not Null.
        EXPECT_FALSE(v.isNull());
        EXPECT_EQ(v.toString(), QString());
    }
    // One digit for each of the seven type boxes, 0 for one that is not ticked.
    EXPECT_EQ(stored(n, "Typ").toString(), "0000000");
    EXPECT_EQ(stored(n, "Datum").toString(), "14.03.2026");
    EXPECT_EQ(stored(n, "Zeit").toString(), "10:30:00");
    const QString notes = stored(n, "Bemerkung").toString();
    // Empty notes are still stored as an RTF document, so the column itself is not empty; only its
    // plain text is.
    EXPECT_TRUE(plat::sys::Rtf::isRtf(notes));
    EXPECT_EQ(plat::sys::Rtf::toPlainText(notes).trimmed(), QString());
}

TEST_F(EntryMaskTest, EveryBoxReachesItsOwnColumnUnchanged) {
    startNewRow();
    ClearMask();
    // The outer blanks have to come back too, since the store does not trim. The date and the
    // amount below likewise stay the text that was typed.
    hm().feld(0).setText(QStringLiteral("  Schlüssel  "));
    hm().feld(13).setText(QStringLiteral("07.05.1970"));
    hm().feld(18).setText(QStringLiteral("12,50"));
    hm().feldbank(0).setText(QStringLiteral("blz"));
    hm().feldbank(1).setText(QStringLiteral("konto"));
    hm().feldbank(2).setText(QStringLiteral("bank"));
    // FeldA, feldB and prog carry the number of their column, so FeldA(3) goes to A3. feldnum
    // counts from 0, so feldnum(2) goes to C3.
    app().get<Aform>().FeldA(3).setText(QStringLiteral("a3"));
    app().get<Aform>().feldB(10).setCaption(QStringLiteral("b10"));
    hm().feldnum(2).setText(QStringLiteral("www.example.org"));
    hm().prog(20).setText(QStringLiteral("/doc/x.txt"));
    hm().Partido.setText(QStringLiteral("partei"));
    hm().Ramal.setText(QStringLiteral("vorwahl"));
    hm().tel3.setText(QStringLiteral("030 3"));
    hm().Text10.setText(QStringLiteral("clip.avi"));
    hm().Text15.setText(QStringLiteral("Zusatz"));
    // Box 4 sets the fifth digit and the greyed box 1 leaves the second at 0, which gives 0000100.
    hm().Typenliste(4).setValue(1);
    hm().Typenliste(1).setValue(2); // greyed counts as not ticked
    ASSERT_TRUE(MaskToRecord());
    const int n = storeRow();

    const std::pair<const char*, const char*> expected[] = {
        {"Schluessel", "  Schlüssel  "},
        {"Geburtstag", "07.05.1970"},
        {"Texto", "12,50"},
        {"BankLeitZahl", "blz"},
        {"Kontonummer", "konto"},
        {"Bank", "bank"},
        {"A3", "a3"},
        {"B10", "b10"},
        {"C3", "www.example.org"},
        {"PROG20", "/doc/x.txt"},
        {"Partei", "partei"},
        {"vorwahl", "vorwahl"},
        {"TEL3", "030 3"},
        {"Video", "clip.avi"},
        {"CampoM2", "Zusatz"},
        {"Typ", "0000100"},
    };
    for (const auto& [col, value] : expected) {
        SCOPED_TRACE(col);
        // The expected values hold an umlaut and are read as UTF-8; the column names are plain
        // ASCII.
        EXPECT_EQ(stored(n, QString::fromLatin1(col)).toString(), QString::fromUtf8(value));
    }
}

TEST_F(EntryMaskTest, ARefusedLeadingColumnAbandonsTheStoreAndKeepsRowAndMask) {
    openAddresses({{{"Schluessel", "k1"}, {"Titel", "t1"}, {"Firma", "f1"}}});
    ASSERT_TRUE(vm().AddressRs.edit());
    hm().feld(0).setText(QStringLiteral("neu"));
    hm().feld(1).setText(QStringLiteral("neu"));
    // Longer than the column: the box's own length rule is off, as for a box whose
    // rule never ran, so only the store can refuse it.
    hm().feld(2).onChange = nullptr;
    hm().feld(2).setText(QString(80, QLatin1Char('x')));
    // This box comes after the refused one, so its column still being Null shows that the store
    // went no further.
    hm().feld(5).setText(QStringLiteral("Vorname"));

    // The scripted answer gives only the beginning of the prompt; the full text with its carriage
    // returns is compared below.
    dialogs().answerMsgBox(plat::forms::vbOK, QStringLiteral("Speicherung abgebrochen - Strukturfehler "));
    EXPECT_FALSE(MaskToRecordOrReport());
    EXPECT_EQ(dialogs().last().prompt, StructureErrorMessage());
    EXPECT_EQ(dialogs().last().buttons, plat::forms::vbOKOnly);
    EXPECT_EQ(StructureErrorMessage(),
              QStringLiteral("Speicherung abgebrochen - Strukturfehler \r       \r"));

    // The open row holds what it held; the mask what the user typed.
    EXPECT_EQ(vm().AddressRs.value("Schluessel").toString(), "k1");
    EXPECT_EQ(vm().AddressRs.value("Titel").toString(), "t1");
    EXPECT_TRUE(vm().AddressRs.value("Vorname").isNull());
    // The row is still open for editing, so a corrected mask can be stored without a new call of
    // edit.
    EXPECT_EQ(vm().AddressRs.editMode(), plat::db::EditMode::InProgress);
    EXPECT_EQ(hm().feld(0).text(), "neu");
    EXPECT_EQ(hm().feld(2).text().size(), 80);
}

TEST_F(EntryMaskTest, ATableWithoutTheKeyColumnTakesNothing) {
    startNewRow({}, QStringLiteral("Schluessel"));
    ClearMask();
    hm().feld(1).setText(QStringLiteral("Dr."));
    const auto st = MaskToRecord();
    EXPECT_FALSE(st);
    // A missing Schluessel ends the store with an error before Titel is written. The missing Video
    // column in the next test, by contrast, does not count as a failure.
    EXPECT_EQ(st.code(), plat::db::ErrorCode::FieldNotFound);
    EXPECT_TRUE(vm().AddressRs.value("Titel").isNull());
}

TEST_F(EntryMaskTest, ALaterMissingColumnIsSkippedQuietly) {
    startNewRow({}, QStringLiteral("Video"));
    ClearMask();
    hm().feld(4).setText(QStringLiteral("Meier"));
    // Som still gets its text although the column for the box after it is missing, so one gap does
    // not end the store.
    hm().Text9.setText(QStringLiteral("ton.wav"));
    hm().Text10.setText(QStringLiteral("clip.avi"));
    ASSERT_TRUE(MaskToRecord());
    const int n = storeRow();
    EXPECT_EQ(stored(n, "Nachname").toString(), "Meier");
    EXPECT_EQ(stored(n, "Som").toString(), "ton.wav");
}

TEST_F(EntryMaskTest, MaskToRecordWithoutAnOpenRowFails) {
    openAddresses({{{"Nachname", "x"}}});
    // The recordset is open here but no row is in edit mode; once it is closed, the answer changes
    // to NotOpen.
    EXPECT_EQ(MaskToRecord().code(), plat::db::ErrorCode::NotInEditMode);
    vm().AddressRs.close();
    EXPECT_EQ(MaskToRecord().code(), plat::db::ErrorCode::NotOpen);
}

TEST_F(EntryMaskTest, ClearMaskEmptiesEverythingAndLeavesTheNavigatorHidden) {
    // Aform is unloaded so that the last two checks prove something: ClearMask has to load it
    // again to empty its boxes, and must not show it. peek only looks, while get would load the
    // form itself.
    app().unload<Aform>();
    ASSERT_EQ(app().peek<Aform>(), nullptr);
    for (int i = 0; i <= 22; ++i)
        hm().feld(i).setText(QStringLiteral("x"));
    hm().Typenliste(3).setValue(2);
    hm().LaufendeNummer.setCaption(QStringLiteral("17"));
    hm().Bemerkung.setText(QStringLiteral("Notiz"));
    hm().Text15.setText(QStringLiteral("Zusatz"));
    hm().Label16.setCaption(QStringLiteral("640 x 480"));
    hm().Image1.setPicture(QImage(4, 4, QImage::Format_RGB32));
    hm().Label8.setCaption(QStringLiteral("Eintrag 1 von 1 "));

    ClearMask();

    for (int i = 0; i <= 22; ++i)
        EXPECT_EQ(hm().feld(i).text(), QString()) << i;
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(hm().Typenliste(i).value(), 0) << i;
    EXPECT_EQ(hm().LaufendeNummer.caption(), QString());
    EXPECT_EQ(hm().Bemerkung.text(), QString());
    EXPECT_EQ(hm().Text15.text(), QString());
    EXPECT_TRUE(hm().Image1.picture().isNull());
    EXPECT_EQ(hm().Label16.caption(), QString());
    // Without a picture the size label sits right at the lower edge of Image1, at its top plus its
    // height.
    EXPECT_DOUBLE_EQ(hm().Label16.top(), hm().Image1.top() + hm().Image1.height());
    EXPECT_EQ(hm().Label8.caption(), "Eintrag 1 von 1 "); // not the mask's business
    ASSERT_NE(app().peek<Aform>(), nullptr);
    EXPECT_FALSE(app().peek<Aform>()->isShown());
}

} // namespace
