/*
 * Checks two windows opened by main window buttons: the backup window, which takes its colours,
 * folder and database path on opening, and the linked addresses window, which takes its place from
 * the settings and its box colour from the main window.
 */
#include "tests/velmora/mainwindow/MainWindowFixture.h"

#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "tests/support/UserActions.h"
#include "velmora/core/Velmora.h"
#include "velmora/databases/Form5.h"
#include "velmora/selection/Aform.h"

namespace velmora::test {

using namespace plat::forms;
using suite::test::clickOn;

TEST_F(MainWindowTest, ExitButtonColoursTheBackupWindowByTheScheme) {
    hm(); // the load puts settings item 63 into the folder box
    forms().get<Form5>().control("Text2")->set("Text", "sicherung");
    const struct {
        // Grey gives black with white text and black gives grey with black text. Another colour
        // has 255 added as a plain number, so 0x102030 becomes 0x10212F with a carry into the
        // middle byte.
        OleColor scheme, back, text;
    } cases[] = {{0xC0C0C0, 0, 0xFFFFFF}, {0, 0xC0C0C0, 0}, {0x102030, 0x102030 + 255, 0xC0C000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        hm().SSPanel2.setBackColor(c.scheme);
        // The form is modal, so the click returns only after this handler has hidden it; its
        // captions and colours can still be read afterwards.
        dialogs().onModal(QStringLiteral("Form5"), [](Form& f) { f.hide(); });
        clickOn(ctl("Command3D1"));
        Form& backup = forms().get<Form5>();
        EXPECT_EQ(backup.backColor(), c.back);
        EXPECT_EQ(backup.control("Label3")->foreColor(), c.text);
        EXPECT_EQ(backup.control("Label1")->get("Caption").toString(), "/sicherung");
        EXPECT_EQ(backup.control("Label2")->get("Caption").toString(), work("velmora.mdb"));
    }
}

TEST_F(MainWindowTest, LinkedAddressesOpenAtTheStoredPlaceInTheBoxesStyle) {
    vm().Settings[126] = QStringLiteral("1500");
    vm().Settings[127] = QStringLiteral("2500");
    hm().feld(0).setBackColor(0x00FFFF);
    clickOn(ctl("Command3"));
    Aform& navigator = forms().get<Aform>();
    EXPECT_TRUE(navigator.isShown());
    EXPECT_DOUBLE_EQ(navigator.top(), 1500);
    EXPECT_DOUBLE_EQ(navigator.left(), 2500);
    EXPECT_EQ(navigator.FeldA(3).backColor(), 0x00FFFF);
    EXPECT_EQ(ctl("Command3").foreColor(), 0x0000FF);
    // Moving the window does not change the stored place: after hiding and reopening it stands at
    // 1500 again, not at 100.
    navigator.move(100, 100);
    clickOn(ctl("Command3"));
    EXPECT_FALSE(navigator.isShown());
    clickOn(ctl("Command3"));
    EXPECT_DOUBLE_EQ(navigator.top(), 1500);
}

} // namespace velmora::test
