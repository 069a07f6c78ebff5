/*
 * Checks the main window's layout as numbers: the place and size of its regions at the minimum
 * size, the limits on resizing, and the button that enlarges the notes box. Moving or resizing the
 * window lays it out, and layoutPass runs one more pass on demand. The enlarged state of the notes
 * box outlasts a resize, so the tests for it depend on the order of clicks and size changes.
 */
#include "tests/velmora/mainwindow/MainWindowFixture.h"

#include "platform/forms/Frame.h"
#include "tests/support/UserActions.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/MainWindowResize.h"

namespace velmora::test {

using namespace plat::forms;
using suite::test::clickOn;
using suite::test::moveOver;

namespace {

class LayoutTest : public MainWindowTest {
protected:
    // The window at the minimum size, laid out twice (the second pass with the right
    // column already at its narrow width).
    void layoutAtMinimum() {
        hm().move(0, 0, 12000, 10700);
        MainWindowResize::layoutPass(hm());
    }
    // Reads a property by its name, so one table can mix lefts, tops, widths and heights of
    // different controls.
    double geo(const QString& name, const char* property) {
        return ctl(name).get(QString::fromLatin1(property)).toDouble();
    }
};

} // namespace

TEST_F(LayoutTest, RegionsAndBoxesAtTheMinimumSize) {
    layoutAtMinimum();
    // The values hang together, so a changed margin moves several rows. Panel3D1 ends at 10132 +
    // 1668 = 11800, which is 200 short of the window width, and SSPanel2 ends at 1995 + 8237 =
    // 10232, reaching 100 into Panel3D1.
    const struct {
        const char* control;
        const char* property;
        double expected;
    } cases[] = {
        {"Panel3D1", "Left", 10132},    {"Panel3D1", "Width", 1668},   {"Panel3D1", "Height", 9525},
        {"SSPanel2", "Left", 1995},     {"SSPanel2", "Width", 8237},   {"Panel3D4", "Top", 4410},
        {"Panel3D2", "Height", 5010},   {"feld(13)", "Width", 1900},   {"feld(2)", "Width", 6975},
        {"feld(5)", "Width", 6960},     {"Partido", "Width", 1900},    {"feld(0)", "Width", 4150},
        {"Bemerkung", "Width", 8107},   {"Bemerkung", "Height", 4920}, {"Bankverbindung", "Width", 8157},
        {"Numbers", "Width", 8157},     {"Morephones", "Top", 4680},   {"Conexted", "Width", 8137},
        {"Conexted", "Top", 4425},      {"Text15", "Height", 2700},    {"Image1", "Width", 1947},
        {"Image1", "Height", 4962},     {"Panel3d5", "Left", 10285},   {"Bildschutz", "Width", 8237},
        {"feldbank(2)", "Width", 6932}, {"tel1", "Width", 6932},       {"prog(1)", "Width", 7602},
        {"Command11", "Left", 7157},    {"Command3D1", "Top", 8952},   {"SSCommand1", "Top", 8952},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + "." + c.property);
        EXPECT_DOUBLE_EQ(geo(QString::fromLatin1(c.control), c.property), c.expected);
    }
    // The last button of the documents page ends at the page's right edge.
    EXPECT_DOUBLE_EQ(geo("SSCommand13", "Left") + geo("SSCommand13", "Width"), 8137);
    // A control in a window that is not shown cannot hold the focus, so it is demanded only of a
    // visible window.
    EXPECT_TRUE(hm().Text1.hasFocus() || !hm().isShown());
}

TEST_F(LayoutTest, MinimumSizeAndMinimizedWindow) {
    hm().move(0, 0, 16000, 10000);
    // Each direction has its own limit: a height of 10000 is raised to 10700 here, and a width of
    // 9000 to 12000 below.
    EXPECT_DOUBLE_EQ(hm().height(), 10700);
    EXPECT_DOUBLE_EQ(geo("Bemerkung", "Height"), 10700 - (4680 + 1100));
    hm().move(0, 0, 9000, 12000);
    EXPECT_DOUBLE_EQ(hm().width(), 12000);
    const double left = geo("Panel3D1", "Left");
    hm().setWindowState(vbMinimized);
    // A pass over the minimized window must leave the controls where they were, or they would be
    // laid out for a size nobody sees.
    MainWindowResize::layoutPass(hm());
    EXPECT_DOUBLE_EQ(geo("Panel3D1", "Left"), left);
}

TEST_F(LayoutTest, NotesButtonEnlargesAndShrinks) {
    layoutAtMinimum();
    auto& notes = ctl("SSCommand3");
    // The bank page is opened first so that enlarging has something to close: the page must vanish
    // and its button lose its highlight.
    clickOn(ctl("Command1")); // bank page open
    ASSERT_TRUE(hm().Bankverbindung.visible());
    moveOver(notes);
    EXPECT_EQ(MainWindowMode::status(hm()), "Notiz vergrössern");
    clickOn(notes);
    EXPECT_DOUBLE_EQ(hm().Bemerkung.top(), 0);
    // Enlarged, the box starts at 0 and gives up only the 1100 at the bottom, so it is 9600 high;
    // at normal size it also gives up the 4680 above it and is 4920 high.
    EXPECT_DOUBLE_EQ(hm().Bemerkung.height(), 10700 - 1100);
    EXPECT_FALSE(hm().feld(0).visible());
    EXPECT_FALSE(hm().Partido.visible());
    EXPECT_FALSE(hm().Bankverbindung.visible());
    EXPECT_EQ(ctl("Command1").foreColor(), 0);
    moveOver(notes);
    EXPECT_EQ(MainWindowMode::status(hm()), "Notiz verkleinern");
    // Resizing keeps the enlarged notes box; shrinking follows the new height.
    hm().setHeight(12000);
    EXPECT_DOUBLE_EQ(hm().Bemerkung.top(), 0);
    clickOn(notes);
    EXPECT_DOUBLE_EQ(hm().Bemerkung.top(), 4680);
    // The height comes from the window as it is now, 12000 - 5780 = 6220, not from the 4920 before
    // enlarging.
    EXPECT_DOUBLE_EQ(hm().Bemerkung.height(), 12000 - (4680 + 1100));
    EXPECT_TRUE(hm().feld(0).visible());
    // Shrinking must not simply show every address box: feld(0) returns, but feld(16) stays
    // hidden.
    EXPECT_FALSE(hm().feld(16).visible());
}

TEST_F(LayoutTest, NotesButtonDoesNothingBehindThePrivacyScreen) {
    layoutAtMinimum();
    ctl("Bildschutz").setVisible(true);
    clickOn(ctl("SSCommand3"));
    // A top still at 4680 shows that the click was ignored; enlarging would have put it at 0.
    EXPECT_DOUBLE_EQ(hm().Bemerkung.top(), 4680);
}

} // namespace velmora::test
