/*
 * Drives the planner's main window as a user does, with resizes, keys, clicks, pointer moves,
 * drags and the close box, and checks what the window and the forms it opens show afterwards. Each
 * test starts from a planner freshly started on one made row. Answers to message boxes are queued
 * before the action that raises the box, and the recorded prompt or title is compared after it.
 * Positions and sizes are in twips, 15 to a pixel, so pixel values have to be converted.
 */
#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/settings/AboutBox.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/views/MainWindowViews.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/malasp.h"
#include "orbendal/views/mesviewer.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/Surface.h"
#include "platform/system/Sound.h"

namespace orbendal::test {

using plat::forms::vbOK;

class MainWindowTest : public ViewsTest {
protected:
    // The row is made before the planner starts, so it is already there when the main window first
    // shows its data. Its day, 10.03.2026, differs from the 14.03.2026 that F9 is expected to
    // show.
    void SetUp() override {
        ViewsTest::SetUp();
        makeRows({{"10.03.2026", "Zehnter", "1000000", ""}});
        startPlanner();
    }
};

// The panels keep to the right edge, the note and the rows of boxes fill the rest, the
// menu row fills the width left of the clock; too small a window snaps to 9500 x 7000.
TEST_F(MainWindowTest, TheLayoutFollowsTheWindowSize) {
    auto& w = hm();
    const struct {
        double width, height; // asked
        double W, H;          // laid out for
    } cases[] = {{10920, 8460, 10920, 8460}, {12000, 9000, 12000, 9000}, {9000, 6000, 9500, 7000}};
    // The expected values derive from the size laid out for, not the size asked. The third case
    // asks 9000 x 6000, and the window itself must then report 9500 x 7000, with its panels placed
    // for that size.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        w.move(w.left(), w.top(), c.width, c.height);
        EXPECT_EQ(w.width(), c.W);
        EXPECT_EQ(w.height(), c.H);
        EXPECT_EQ(w.Panel3D4.left(), c.W - 2272);
        EXPECT_EQ(w.Panel3D4.height(), c.H - 5075);
        EXPECT_EQ(w.Panel3D6.left(), c.W - 2266);
        EXPECT_EQ(w.Panel3D6.top(), c.H - 5020);
        EXPECT_EQ(w.Panel3D2.left(), c.W - 5570);
        EXPECT_EQ(w.Bemerkung.width(), c.W - 2350);
        EXPECT_EQ(w.Bemerkung.height(), c.H - 1770);
        EXPECT_EQ(w.Feld(1).width(), c.W - 5570);
        // The last-change box from the end of its caption to 10 twips before the clock.
        const double lastChange = 2 * 1305 + w.Label8.width();
        EXPECT_EQ(w.Feld(11).left(), lastChange);
        // The width is only checked where something is left for the box. At 9500 wide, 3930 twips
        // lie left of the clock, and the two 1305 columns, the caption and the gap of 10 all come
        // off that.
        if (c.W - 5570 - lastChange - 10 > 0) {
            EXPECT_EQ(w.Feld(11).width(), c.W - 5570 - lastChange - 10);
        }
        // Button 9 takes the last of six equal parts. At 10920 wide the row has 5350 twips, so the
        // button starts near 4458 and is about 892 wide; the tolerance of 1 absorbs the rounding
        // of the sixths.
        EXPECT_NEAR(w.menubotao(9).left(), 5 * (c.W - 5570) / 6, 1);
        EXPECT_NEAR(w.menubotao(9).width(), (c.W - 5570) / 6, 1);
        EXPECT_EQ(w.Panel3D5.left(), w.Bemerkung.width() - w.Panel3D5.width() - 30);
    }
    // Shown, the fourteen boxes stand in seven rows right under the note.
    clickOn(w.Command1);
    EXPECT_EQ(w.Command1.caption(), "E");
    EXPECT_EQ(forms().get<Styles>().Check3d1.value(), 1);
    w.move(w.left(), w.top(), 12000, 9000);
    EXPECT_EQ(w.Bemerkung.height(), 9000 - 3664);
    EXPECT_EQ(w.Feld(5).top(), w.Bemerkung.top() + w.Bemerkung.height());
    // Rows are 255 twips high and Feld(5) stands in the first, so Feld(3) in the seventh lies 6 *
    // 255 = 1530 below the note. It fills the right half: (12000 - 2350) / 2 = 4825 is both its
    // left edge and its width.
    EXPECT_EQ(w.Feld(3).top(), w.Bemerkung.top() + w.Bemerkung.height() + 6 * 255);
    EXPECT_EQ(w.Feld(3).left(), (12000 - 2350) / 2.0);
    EXPECT_EQ(w.Feld(3).width(), (12000 - 2350) / 2.0);
    EXPECT_TRUE(w.Feld(16).visible());
    moveOver(w.Command1);
    EXPECT_EQ(w.Panel3D3.caption(), "Zusatzfelder 1 a 12 sichtbar");
    clickOn(w.Command1);
    EXPECT_EQ(w.Command1.caption(), "V");
    EXPECT_EQ(forms().get<Styles>().Check3d1.value(), 0);
    EXPECT_FALSE(w.Feld(16).visible());
    EXPECT_TRUE(w.Feld(11).visible());
    // Hiding the fields through the switch leaves a note 7256 high, while the resize cases above
    // expect 1770 off the height, which would be 7230 here. The two figures are not
    // interchangeable.
    EXPECT_EQ(w.Bemerkung.height(), 9000 - 1744) << "the settings switch lays out the hidden fields";
}

// The same keys are sent in browse mode, then with an edit open, then in browse mode again, so a
// key ignored during the edit is shown to work once the edit is closed.
TEST_F(MainWindowTest, FunctionKeysActByMode) {
    auto& w = hm();
    const char* const browse =
        " Tastaturbelegung \r \r F3\t= Ändern / Speichern\r F5\t= Alle Daten\r F7\t= Telefon\r"
        " F8\t= Liste des aktuellen Monats\r F9\t= Gehe zu Heute\r F12\t= Velmora\r";
    dialogs().answerMsgBox(vbOK, "Tastaturbelegung");
    typeKey(w.Bemerkung, Qt::Key_F1);
    // The queued answer names only a part of the prompt; the whole text, with its tabs and line
    // ends, is compared here.
    EXPECT_EQ(dialogs().last().prompt, QString::fromUtf8(browse));
    typeKey(w.Bemerkung, Qt::Key_F7);
    typeKey(w.Bemerkung, Qt::Key_F12);
    EXPECT_EQ(dialogs().asked().size(), 1u) << "F7 and F12 are listed but do nothing";

    typeKey(w.Bemerkung, Qt::Key_F3);
    ASSERT_TRUE(w.editOpen());
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F6, Qt::Key_F8, Qt::Key_F9})
        typeKey(w.Bemerkung, k);
    // These are the windows that F2, F5 and F8 open further down, so a key that slipped through
    // the open edit would show here.
    EXPECT_FALSE(forms().get<mesviewer>().isShown());
    EXPECT_FALSE(forms().get<mala>().isShown());
    EXPECT_FALSE(forms().get<malasp>().isShown());
    dialogs().answerMsgBox(vbOK, "Tastenbelegung");
    typeKey(w.Bemerkung, Qt::Key_F1);
    // The edit's help is headed "Tastenbelegung" and the browse help "Tastaturbelegung", which
    // tells the two boxes apart. While editing, F3 is the one key listed.
    EXPECT_EQ(dialogs().last().prompt, QString::fromUtf8(" Tastenbelegung\r \r F3\t= Ändern / Speichern\r"));
    typeKey(w.Bemerkung, Qt::Key_Escape);
    EXPECT_FALSE(w.editOpen());

    const struct {
        Qt::Key key;
        const char* window;
    } opens[] = {{Qt::Key_F5, "mala"}, {Qt::Key_F8, "malasp"}, {Qt::Key_F2, "mesviewer"}};
    for (const auto& o : opens) {
        typeKey(w.Bemerkung, o.key);
        EXPECT_TRUE(forms().byName(QString::fromLatin1(o.window))->isShown()) << o.window;
    }
    EXPECT_EQ(forms().get<mesviewer>().Check3d2.value(), 1);
    clickOn(w.Command3D16);
    forms().tickTimers();
    typeKey(w.Bemerkung, Qt::Key_F9);
    EXPECT_EQ(w.Feld(13).text(), "14.03.2026");
}

TEST_F(MainWindowTest, MenuButtonsHintAndActWithTheClickSoundWhenSwitchedOn) {
    auto& w = hm();
    const struct {
        int index;
        const char* hint;
    } hints[] = {{0, "Windows Fenster in die Taskleiste"},
                 {1, "Programmeinstellungen "},
                 {2, "Silben suchen"},
                 {3, "Wert ermitteln"},
                 {4, "Wertefelder öffnen / schliessen"},
                 {9, "Namen der Typen ändern"}};
    for (const auto& h : hints) {
        moveOver(w.menubotao(h.index));
        EXPECT_EQ(w.Panel3D3.caption(), QString::fromUtf8(h.hint));
    }
    // The sort order's label only holds a value and is never shown, the day's picture only
    // with a picture: no pointer reaches their hints here.
    EXPECT_FALSE(w.SortiertNach.visible());
    EXPECT_FALSE(w.Image1.visible());
    // For these two only the presence of a hint is checked, not its wording.
    for (const char* c : {"Command3D10", "Command3D9"}) {
        moveOver(*w.control(QString::fromLatin1(c)));
        EXPECT_FALSE(w.Panel3D3.caption().isEmpty()) << c;
    }
    // Moving onto the panel that shows the hints empties it.
    moveOver(w.Panel3D3);
    EXPECT_EQ(w.Panel3D3.caption(), "");

    // Sounds recorded so far are dropped, so the empty list below speaks for the two clicks on
    // button 9 alone.
    plat::sys::Sound::clearRecorded();
    clickOn(w.menubotao(9));
    EXPECT_TRUE(w.Panel3D5.visible());
    moveOver(w.menubotao(9));
    EXPECT_EQ(w.Panel3D3.caption(), "Typenänderung ausblenden");
    clickOn(w.menubotao(9));
    EXPECT_FALSE(w.Panel3D5.visible());
    EXPECT_TRUE(plat::sys::Sound::recorded().isEmpty()) << "sound is off";

    // From here clicks are heard. The click on the switch itself must leave no record, as the list
    // at the end holds just two pairs, one for button 4 and one for button 0.
    clickOn(forms().get<Styles>().SSCheck1);
    // Button 4 opens the same extra fields as Command1, whose caption turns to "E" with them.
    clickOn(w.menubotao(4));
    EXPECT_EQ(w.Command1.caption(), "E");
    clickOn(w.menubotao(0));
    auto& about = forms().get<AboutBox>();
    EXPECT_TRUE(about.isShown());
    EXPECT_EQ(about.Aboutlabel(0).caption(), workDir());
    EXPECT_EQ(about.Aboutlabel(4).caption(), "Plenvo");
    // The file is missing here: each click falls back to the default sound.
    EXPECT_EQ(plat::sys::Sound::recorded(),
              QStringList({work("mapaexit.wav"), "beep", work("mapaexit.wav"), "beep"}));
}

TEST_F(MainWindowTest, TheTopPanelDragsTheWindowAndClosingEndsTheProgram) {
    auto& w = hm();
    const double left = w.left(), top = w.top();
    // The drag is given in pixels and the window's position in twips: 20 * 15 = 300 across and 10
    // * 15 = 150 down.
    dragOn(w.Panel3D2, QPoint(20, 10));
    EXPECT_EQ(w.left(), left + 300);
    EXPECT_EQ(w.top(), top + 150);
    EXPECT_EQ(w.Panel3D3.caption(), "Mouse-button gedrückt halten und Programmfenster verschieben");
    // A second window is open from here on, so the close box has to end the program with more than
    // the main window showing.
    forms().get<mala>().show();
    // The close box keeps an open edit when the user says No, and ends the program on Yes.
    typeKey(w.Bemerkung, Qt::Key_F3);
    ASSERT_TRUE(w.editOpen());
    dialogs().answerMsgBox(plat::forms::vbNo, "Bearbeitung abbrechen ?");
    suite::test::closeByFrame(w);
    EXPECT_FALSE(forms().ended());
    EXPECT_TRUE(w.editOpen());
    EXPECT_EQ(dialogs().last().title, "Programm beenden ?");
    dialogs().answerMsgBox(plat::forms::vbYes, "Bearbeitung abbrechen ?");
    suite::test::closeByFrame(w);
    EXPECT_TRUE(forms().ended());
}

// A loose look at the laid-out window: it draws its client area (its outer width less the
// frame) with the note in its own colour on the left.
TEST_F(MainWindowTest, TheWindowDrawsItsLayout) {
    auto& w = hm();
    const QImage shot = w.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_NEAR(shot.width(), w.scaleWidth() / 15, 2);
    // The frame takes 4 pixels on each side, 2 * 4 * 15 = 120 twips in all.
    EXPECT_DOUBLE_EQ(w.width() - w.scaleWidth(), 2 * 4 * 15);
    // Dividing by 30 halves the width and turns twips into pixels in one step. The point is the
    // middle of the note in client coordinates, so it is mapped to the window before the pixel is
    // read.
    const QPoint inNote(int(w.Bemerkung.width() / 30),
                        int((w.Bemerkung.top() + w.Bemerkung.height() / 2) / 15));
    EXPECT_EQ(shot.pixelColor(w.clientArea()->mapTo(&w, inNote)),
              plat::print::colorFromNumber(w.Bemerkung.backColor()));
}

} // namespace orbendal::test
