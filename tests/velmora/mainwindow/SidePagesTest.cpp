/*
 * Checks the extra pages that open over the notes box: bank details, numbers, further phones and
 * documents. A click on a page's button opens it, closes the page shown before and changes the
 * notes caption and the button's colour; a second click closes it again. The tests also cover the
 * style and focus a page takes over, the status hints, the privacy screen that blocks the buttons,
 * and hiding for a printout.
 */
#include "tests/velmora/mainwindow/MainWindowFixture.h"

#include "tests/support/UserActions.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/MainWindowResize.h"
#include "velmora/mainwindow/SidePages.h"

namespace velmora::test {

using namespace plat::forms;
using suite::test::clickOn;
using suite::test::moveOver;

namespace {

// An OleColor keeps red in its lowest byte, so 0x0000FF is red and 0x800000 further down is a dark
// blue.
constexpr OleColor kRed = 0x0000FF;

class SidePagesTest : public MainWindowTest {
protected:
    // Laying the window out at a fixed size gives the notes box the final place that the pages are
    // measured against.
    void SetUp() override {
        MainWindowTest::SetUp();
        hm().move(0, 0, 12000, 10700);
        MainWindowResize::layoutPass(hm());
    }
    QString notesCaption() { return hm().beschreibung(16).caption(); }
};

} // namespace

TEST_F(SidePagesTest, OverlayButtonsToggleOnePageAtATime) {
    clickOn(ctl("Command1"));
    EXPECT_TRUE(hm().Bankverbindung.visible());
    EXPECT_EQ(notesCaption(), "Bankverbindung");
    EXPECT_EQ(ctl("Command1").foreColor(), kRed);
    EXPECT_DOUBLE_EQ(hm().Bankverbindung.top(), hm().Bemerkung.top());
    // The page starts level with the notes but ends 120 twips, 8 pixels, shorter.
    EXPECT_DOUBLE_EQ(hm().Bankverbindung.height(), hm().Bemerkung.height() - 120);

    clickOn(ctl("Command4"));
    EXPECT_FALSE(hm().Bankverbindung.visible());
    EXPECT_EQ(ctl("Command1").foreColor(), 0);
    EXPECT_TRUE(hm().Numbers.visible());
    EXPECT_EQ(notesCaption(), "E-Mail");

    clickOn(hm().Label12); // the documents page's button itself stays hidden
    EXPECT_FALSE(hm().Numbers.visible());
    EXPECT_TRUE(hm().Conexted.visible());
    EXPECT_EQ(notesCaption(), "Notizen");
    EXPECT_EQ(hm().Command3D2.picture(), hm().Image7.picture());

    // Closing the documents page through another button keeps its picture.
    clickOn(ctl("Command3d4"));
    EXPECT_FALSE(hm().Conexted.visible());
    EXPECT_TRUE(hm().Morephones.visible());
    EXPECT_EQ(hm().Command3D2.picture(), hm().Image7.picture());
    clickOn(ctl("Command3d4"));
    EXPECT_FALSE(hm().Morephones.visible());
    EXPECT_EQ(notesCaption(), "Notizen");
    EXPECT_EQ(ctl("Command3d4").foreColor(), 0);
}

TEST_F(SidePagesTest, OpenedPageTakesTheEntryBoxesStyleAndFocusDuringAnEdit) {
    // Three sources get three distinct values: the font comes from feld(0), the background from
    // feld(2) and the caption colour from beschreibung(0), so a mix-up would show.
    hm().feld(0).setFontName(QStringLiteral("Courier"));
    hm().feld(2).setBackColor(0x00FFFF);
    hm().beschreibung(0).setForeColor(0x800000);
    // The focus checks need a window that is on screen.
    hm().show();
    vm().EditMode = -1;
    clickOn(ctl("Command1"));
    EXPECT_EQ(hm().feldbank(1).fontName(), "Courier");
    EXPECT_EQ(hm().feldbank(1).backColor(), 0x00FFFF);
    EXPECT_EQ(ctl("beschreibungbank(0)").foreColor(), 0x800000);
    EXPECT_TRUE(hm().feldbank(2).hasFocus());
    clickOn(ctl("Command4"));
    EXPECT_TRUE(hm().feldnum(2).hasFocus());
}

TEST_F(SidePagesTest, HintsAndPrivacyGuard) {
    const char* captions[] = {"E-Mail 1:", "E-Mail 2:", "Homepage:", "KFZ-Nr.:"};
    // No settings file was loaded, so the captions that make up the hint are set here.
    for (int i = 0; i < 4; ++i)
        hm().beschreibungnum(i).setCaption(QString::fromLatin1(captions[i]));
    moveOver(ctl("Command4"));
    EXPECT_EQ(MainWindowMode::status(hm()), "Felder: E-Mail 1:   E-Mail 2:   Homepage:   KFZ-Nr.:");
    moveOver(ctl("Command1"));
    EXPECT_EQ(MainWindowMode::status(hm()), "Informationen zur Bankverbindung");
    // While this panel is visible, a click on a page button must leave its page closed.
    ctl("Bildschutz").setVisible(true);
    for (const char* b : {"Command1", "Command4", "Command3d4", "Label12", "Command3"}) {
        SCOPED_TRACE(b);
        clickOn(ctl(QString::fromLatin1(b)));
    }
    for (const char* page : {"Bankverbindung", "Numbers", "Morephones", "Conexted"})
        EXPECT_FALSE(ctl(QString::fromLatin1(page)).visible()) << page;
}

// Hiding for a printout closes the page but not its state: button and caption still look open. The
// next click must go by the page's visibility, not by the red button, or it would close instead of
// open.
TEST_F(SidePagesTest, HidingForPrintLeavesTheFacesAsTheyAre) {
    clickOn(ctl("Command4"));
    SidePages::HidePagesForPrint(hm());
    EXPECT_FALSE(hm().Numbers.visible());
    EXPECT_EQ(ctl("Command4").foreColor(), kRed);
    EXPECT_EQ(notesCaption(), "E-Mail");
    clickOn(ctl("Command4")); // opens again
    EXPECT_TRUE(hm().Numbers.visible());
}

} // namespace velmora::test
