/*
 * Checks that a deleted-entry file can be restored into the main window as a new entry, and that
 * the settings window's buttons recolour that same window. The fixture builds an address table of
 * two rows, and a test then reads the mask's controls and the program state behind vm(). The
 * answers to dialogs are queued before the call or click that opens them, because that call runs
 * through to its result. The settings tests use the same fixture under a second name, since what
 * they check is the colours and fonts that arrive in the main window's controls.
 */
#include "tests/velmora/settings/VelmoraFixture.h"

#include "platform/db/Database.h"
#include "tests/support/UserActions.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/DeletedEntryFile.h"
#include "velmora/entry/DeletedEntryRestore.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/EntryMask.h"
#include "velmora/settings/ProgramSettings.h"
#include "velmora/settings/config.h"

#include <QFile>

using namespace plat::forms;
using suite::test::clickOn;
using suite::test::typeKey;
using velmora::RestoreDeletedEntry;
using velmora::RestoreResult;
using velmora::vm;

namespace {

// A main window over an address table of two entries, the second one shown.
class RestoreTest : public velmora::settings::test::VelmoraFixture {
protected:
    // The base set-up has to run first: it registers the program's windows with app, and hm()
    // fetches the main window from there.
    void SetUp() override {
        VelmoraFixture::SetUp();
        hm();
        auto db = plat::db::Database::createFromSchema(work("velmora.mdb"), "AddressRecord", "Adressenstamm");
        ASSERT_TRUE(db) << db.message().toStdString();
        vm().AddressDb = *db;
        auto rs = vm().AddressDb.openRecordset("Adressenstamm");
        ASSERT_TRUE(rs) << rs.message().toStdString();
        vm().AddressRs = *rs;
        for (const char* name : {"Alt", "Berg"}) {
            vm().AddressRs.addNew();
            vm().AddressRs.setValue("Nachname", QString::fromLatin1(name));
            ASSERT_TRUE(vm().AddressRs.update());
        }
        // With two rows in the table, a restored entry is expected to get number 3.
        vm().AddressRs.moveLast();
    }
    velmora::Hauptmaske& hm() { return app->get<velmora::Hauptmaske>(); }

    // The deleted-entry file of a shown entry, as the delete button writes it.
    void saveEntry(const QString& number, const QString& name, int greyedType) {
        // Clearing before filling keeps values of an earlier entry out of the file. Clearing again
        // at the end means that what a later restore shows has come from the file and was not
        // simply left standing.
        velmora::ClearMask();
        hm().LaufendeNummer.setCaption(number);
        hm().feld(4).setText(name);
        hm().Zeit.setCaption("09:15:00");
        // Grayed is the third state of a check box, so a restored box can be told from one that
        // was merely checked or unchecked.
        hm().Typenliste(greyedType).setValue(vbGrayed);
        ASSERT_EQ(velmora::SaveDeletedEntryFile(), velmora::DeletedEntryFileResult::Written);
        velmora::ClearMask();
    }
};

} // namespace

TEST_F(RestoreTest, FileComesBackAsANewEntryWithThePreviewNumber) {
    // The file is named after the entry's number, so entry 7 is offered to the dialog as 7.dat.
    saveEntry("7", QString::fromUtf8("Müller, Jörg"), 2);
    dialogs->answerOpen("7.dat");
    EXPECT_EQ(RestoreDeletedEntry(), RestoreResult::Restored);
    EXPECT_EQ(dialogs->last().state.dialogTitle, QString::fromUtf8("Gelöschten Einträge wiederherstellen"));
    EXPECT_EQ(dialogs->last().state.filter, QString::fromUtf8("Gelöschte Einträge (*.dat)|*.dat|"));

    EXPECT_EQ(hm().feld(4).text(), QString::fromUtf8("Müller, Jörg"));
    EXPECT_EQ(hm().Zeit.caption(), "09:15:00");
    EXPECT_EQ(hm().Typenliste(2).value(), vbGrayed);
    // In the short-file test below, box 6 ends up checked because the file says nothing about it.
    // Here the file has a value for it, and that value must be applied last.
    EXPECT_EQ(hm().Typenliste(6).value(), vbUnchecked); // the file's value wins
    EXPECT_EQ(hm().Datum.caption(), "");
    // The number follows from the two rows of the table, not from the 7 under which the entry was
    // saved.
    EXPECT_EQ(hm().LaufendeNummer.caption(), "3");
    EXPECT_EQ(hm().NeueAdresse.caption(), "Speichern");
    EXPECT_TRUE(hm().NeueAdresseAbbruch.enabled());
    EXPECT_FALSE(hm().AdresseLoeschen.enabled());
    // The flag is -1 while a new entry is open and 0 otherwise, as the cancelled case shows. It
    // has to agree with the recordset, which must be in Add mode at the same time.
    EXPECT_EQ(vm().NewEntryMode, -1);
    EXPECT_EQ(vm().AddressRs.editMode(), plat::db::EditMode::Add);
    EXPECT_TRUE(QFile::exists(work("7.dat"))); // can be restored again

    // A second file goes over the first without a second new-entry start.
    saveEntry("8", "Zweiter", 1);
    // saveEntry used this caption for its own number 8. The 3 is put back to show that the second
    // restore leaves the number of the already open new entry alone.
    hm().LaufendeNummer.setCaption("3");
    dialogs->answerOpen("8.dat");
    EXPECT_EQ(RestoreDeletedEntry(), RestoreResult::Restored);
    EXPECT_EQ(hm().feld(4).text(), "Zweiter");
    EXPECT_EQ(hm().LaufendeNummer.caption(), "3");
}

TEST_F(RestoreTest, CancelledDialogChangesNothing) {
    // The text gives the test something to lose if the mask were cleared before the dialog is
    // answered.
    hm().feld(4).setText("Berg");
    dialogs->cancelCommon(CommonDialogKind::Open);
    EXPECT_EQ(RestoreDeletedEntry(), RestoreResult::Cancelled);
    EXPECT_EQ(hm().NeueAdresse.caption(), "&Neu");
    EXPECT_EQ(hm().feld(4).text(), "Berg");
    EXPECT_EQ(vm().NewEntryMode, 0);
    EXPECT_EQ(vm().AddressRs.editMode(), plat::db::EditMode::None);
}

TEST_F(RestoreTest, RefusedWhileAnEntryIsEdited) {
    // The caption OK on this button is what marks an entry as being edited. Only a message box is
    // queued, as the refusal comes before a file is asked for.
    hm().AdresseAendern.setCaption("OK");
    hm().feld(4).setText("in Arbeit");
    dialogs->answerMsgBox(vbOK, "Bearbeitung");
    EXPECT_EQ(RestoreDeletedEntry(), RestoreResult::Refused);
    EXPECT_EQ(hm().feld(4).text(), "in Arbeit");
    EXPECT_EQ(hm().NeueAdresse.caption(), "&Neu");
}

TEST_F(RestoreTest, ShortOrMissingFileEmptiesTheMaskAndKeepsTheTypeBoxes) {
    QFile f(work("kurz.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two lines fill fields 0 and 1 only. Field 4 held "alt" and must come out empty, so that no
    // text of the previous entry mixes with the restored one.
    f.write("\"K1\"\r\n\"Dr.\"\r\n");
    f.close();
    hm().feld(4).setText("alt");
    dialogs->answerOpen("kurz.dat");
    EXPECT_EQ(RestoreDeletedEntry(), RestoreResult::Restored);
    EXPECT_EQ(hm().feld(0).text(), "K1");
    EXPECT_EQ(hm().feld(1).text(), "Dr.");
    EXPECT_EQ(hm().feld(4).text(), "");
    // The file ends before the type boxes, so they keep the state they had just before it was
    // read.
    EXPECT_EQ(hm().Typenliste(6).value(), vbChecked);
    EXPECT_EQ(hm().Typenliste(0).value(), vbUnchecked);
}

namespace {
// The settings window's buttons act on the same main window.
using SettingsOnMainWindowTest = RestoreTest;
} // namespace

TEST_F(SettingsOnMainWindowTest, BlackPresetAndClosingRecolourTheMainWindow) {
    auto& c = app->get<velmora::config>();
    // The preset reaches the main window at once, while the settings window is still open; a
    // single colour chosen later needs the closing button.
    clickOn(c.Command9);
    EXPECT_EQ(hm().beschreibung(24).foreColor(), RGB(0, 255, 255));
    EXPECT_EQ(hm().beschreibung(24).backColor(), RGB(24, 24, 24));
    EXPECT_EQ(hm().feld(22).foreColor(), RGB(0, 255, 0));
    EXPECT_EQ(hm().feld(22).fontName(), "MS Sans Serif");
    EXPECT_TRUE(hm().feld(22).fontBold());
    EXPECT_EQ(hm().Ramal.foreColor(), RGB(0, 255, 255));

    dialogs->answerColor(RGB(10, 20, 30));
    clickOn(c.Label34);
    typeKey(c, Qt::Key_Escape); // Esc hides without recolouring
    EXPECT_EQ(hm().beschreibung(3).foreColor(), RGB(0, 255, 255));
    c.show();
    // This button carries over the colour that was chosen before Esc, so hiding the window must
    // not drop the choice.
    clickOn(c.Command3D1);
    EXPECT_FALSE(c.isShown());
    for (int i : {0, 12, 24})
        EXPECT_EQ(hm().beschreibung(i).foreColor(), RGB(10, 20, 30)) << i;
}

TEST_F(SettingsOnMainWindowTest, FieldColourAndFontButtons) {
    auto& c = app->get<velmora::config>();
    dialogs->answerColor(RGB(255, 255, 0));
    clickOn(c.Command1);
    EXPECT_EQ(dialogs->last().state.flags, 64);
    EXPECT_EQ(hm().feld(7).backColor(), RGB(255, 255, 0));
    EXPECT_EQ(hm().Partido.backColor(), RGB(255, 255, 0));
    dialogs->cancelCommon(CommonDialogKind::Color);
    clickOn(c.Command2);
    // Yellow was the last colour answered, so a cancelled choice that was applied all the same
    // would show up here as yellow text.
    EXPECT_NE(hm().feld(7).foreColor(), RGB(255, 255, 0));
    dialogs->answerCommon(CommonDialogKind::Font, [](CommonDialogState& st) {
        st.fontName = "Arial";
        st.fontSize = 10;
        st.fontItalic = true;
        return true;
    });
    clickOn(c.Command3);
    EXPECT_EQ(hm().feld(3).fontName(), "Arial");
    EXPECT_EQ(hm().feld(3).fontSize(), 10);
    EXPECT_TRUE(hm().feld(3).fontItalic());
    EXPECT_EQ(hm().Ramal.height(), 256);
}
