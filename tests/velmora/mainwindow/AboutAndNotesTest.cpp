#include "tests/velmora/mainwindow/MainWindowFixture.h"

#include "platform/system/ProfileFile.h"
#include "tests/support/UserActions.h"
#include "velmora/core/Velmora.h"
#include "velmora/settings/AboutBox.h"
#include "velmora/settings/config.h"

namespace velmora::test {

using namespace plat::forms;
using suite::test::clickOn;

TEST_F(MainWindowTest, AboutCommandShowsTheIniValuesButKeepsTheOpenMode) {
    plat::sys::ProfileFile::writeString("VELMORA.INI", "Databases", "Filename", "kunden.mdb");
    plat::sys::ProfileFile::writeString("VELMORA.INI", "Databases", "ReadOnly", "1");
    vm().ReadOnlyFlag = QStringLiteral("0");
    hm();
    clickOn(ctl("direitos"));
    EXPECT_EQ(vm().ReadOnlyFlag, "0");
    AboutBox& box = forms().get<AboutBox>();
    EXPECT_EQ(box.Label7.caption(), "kunden.mdb");
    EXPECT_EQ(box.Label7.foreColor(), 0x0000FF); // red: the file is marked read-only
    EXPECT_EQ(box.Label10.caption(), "nicht registriert");
    EXPECT_TRUE(box.Label4.visible());
}

TEST_F(MainWindowTest, NotesBoxInBrowseModeSendsTheFocusToTheEditButton) {
    openAddresses({{{"Nachname", "Adler"}}});
    hm().show();
    hm().AdresseAendern.setEnabled(true);
    vm().EditMode = 0;
    hm().Bemerkung.setFocus();
    EXPECT_TRUE(hm().AdresseAendern.hasFocus());
    EXPECT_EQ(ctl("Label10").get("Caption").toString(), "Bemerkung");
}

TEST_F(MainWindowTest, NotesBoxTurnsWhileEditedWhenTheOptionSaysSo) {
    forms().get<config>().Check3D10.setValue(1);
    openAddresses({{{"Nachname", "Adler"}}});
    hm().show();
    hm().Bemerkung.setBackColor(0x00FFFF);
    vm().EditMode = -1;
    hm().Bemerkung.setFocus();
    EXPECT_EQ(hm().Bemerkung.backColor(), 0xFFFFFF);
    hm().Text1.setFocus();
    EXPECT_EQ(hm().Bemerkung.backColor(), 0x00FFFF);
}

TEST_F(MainWindowTest, RightClickWithoutSelectionAsksForOne) {
    hm().Bemerkung.setText(QStringLiteral("Notiz"));
    dialogs().answerMsgBox(vbOK, "Bitte Text auswählen");
    clickOn(hm().Bemerkung, Qt::RightButton);
    EXPECT_EQ(dialogs().last().title, "Rechter Mouseknopf");
}

} // namespace velmora::test
