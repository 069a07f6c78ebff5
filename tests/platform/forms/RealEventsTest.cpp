/*
 * Sends mouse and key events to a shown window holding many kinds of control and checks which
 * handlers run, how often and in what order. The handlers of the window and its controls write
 * "name.event" into one shared list, so an event that is lost, doubled or passed on to a parent
 * shows up there. Tests clear the list between steps, since each comparison counts from the last
 * clear. Typed characters the window previews are gathered in a text of their own.
 */
#include "tests/support/TestBase.h"
#include "tests/support/UserActions.h"

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"

#include <QTest>

namespace plat::forms::test {
namespace {

using namespace suite::test::actions;

// One control of each kind that takes the mouse or the keyboard, all inside one panel, on
// a window with key preview: an event that climbs on to the panel or the window shows up
// there a second time.
const FormDesign kForm{.name = "Alle", .caption = "Alle", .width = 9600, .height = 7200, .keyPreview = true};
// Columns start 1980 apart and the controls in the panel are at most 1800 wide, so none overlaps a
// neighbour and a point inside one hits that one alone. Nothing starts left of or above 120, which
// leaves the panel's own corner free for the move test. Keep both when adding a control.
const ControlDesign kControls[] = {
    {.kind = Kind::Panel3D, .name = "Rahmen", .width = 9400, .height = 6600},
    {.kind = Kind::Label,
     .name = "Label1",
     .container = "Rahmen",
     .left = 120,
     .top = 120,
     .width = 1800,
     .height = 400,
     .caption = "Name"},
    {.kind = Kind::TextBox,
     .name = "Text1",
     .container = "Rahmen",
     .left = 2100,
     .top = 120,
     .width = 1800,
     .height = 400},
    {.kind = Kind::CommandButton,
     .name = "Command1",
     .container = "Rahmen",
     .left = 4080,
     .top = 120,
     .width = 1800,
     .height = 400,
     .caption = "OK"},
    {.kind = Kind::Command3D,
     .name = "Command3D1",
     .container = "Rahmen",
     .left = 6060,
     .top = 120,
     .width = 1800,
     .height = 400,
     .caption = "Los"},
    {.kind = Kind::CheckBox,
     .name = "Check1",
     .container = "Rahmen",
     .left = 120,
     .top = 720,
     .width = 1800,
     .height = 400,
     .caption = "Ja"},
    {.kind = Kind::Check3D,
     .name = "Check3D1",
     .container = "Rahmen",
     .left = 2100,
     .top = 720,
     .width = 1800,
     .height = 400,
     .caption = "Auch"},
    {.kind = Kind::OptionButton,
     .name = "Option1",
     .container = "Rahmen",
     .left = 4080,
     .top = 720,
     .width = 1800,
     .height = 400,
     .caption = "Eins"},
    {.kind = Kind::Option3D,
     .name = "Option3D1",
     .container = "Rahmen",
     .left = 6060,
     .top = 720,
     .width = 1800,
     .height = 400,
     .caption = "Zwei"},
    {.kind = Kind::Ribbon,
     .name = "Ribbon1",
     .container = "Rahmen",
     .left = 120,
     .top = 1320,
     .width = 1800,
     .height = 400},
    {.kind = Kind::Frame,
     .name = "Frame1",
     .container = "Rahmen",
     .left = 2100,
     .top = 1320,
     .width = 1800,
     .height = 900,
     .caption = "Gruppe"},
    {.kind = Kind::Frame3D,
     .name = "Frame3D1",
     .container = "Rahmen",
     .left = 4080,
     .top = 1320,
     .width = 1800,
     .height = 900,
     .caption = "Gruppe"},
    {.kind = Kind::ListBox,
     .name = "List1",
     .container = "Rahmen",
     .left = 6060,
     .top = 1320,
     .width = 1800,
     .height = 900},
    {.kind = Kind::ComboBox,
     .name = "Combo1",
     .container = "Rahmen",
     .left = 120,
     .top = 2400,
     .width = 1800,
     .height = 400},
    {.kind = Kind::Image,
     .name = "Image1",
     .container = "Rahmen",
     .left = 2100,
     .top = 2400,
     .width = 1800,
     .height = 900},
    {.kind = Kind::PictureBox,
     .name = "Picture1",
     .container = "Rahmen",
     .left = 4080,
     .top = 2400,
     .width = 1800,
     .height = 900},
    {.kind = Kind::HScrollBar,
     .name = "HScroll1",
     .container = "Rahmen",
     .left = 6060,
     .top = 2400,
     .width = 1800,
     .height = 300},
    {.kind = Kind::VScrollBar,
     .name = "VScroll1",
     .container = "Rahmen",
     .left = 120,
     .top = 3480,
     .width = 300,
     .height = 1500},
    {.kind = Kind::RichTextBox,
     .name = "Rich1",
     .container = "Rahmen",
     .left = 2100,
     .top = 3480,
     .width = 1800,
     .height = 900},
    {.kind = Kind::MaskEdBox,
     .name = "Mask1",
     .container = "Rahmen",
     .left = 4080,
     .top = 3480,
     .width = 1800,
     .height = 400},
    {.kind = Kind::Grid,
     .name = "Grid1",
     .container = "Rahmen",
     .left = 6060,
     .top = 3480,
     .width = 1800,
     .height = 900},
    {.kind = Kind::FileListBox,
     .name = "File1",
     .container = "Rahmen",
     .left = 2100,
     .top = 4560,
     .width = 1800,
     .height = 900},
};

// A window that records its events instead of acting on them.
class Alle : public Form {
public:
    Alle() : Form(kForm, kControls) {
        // The inner lambda takes any arguments, so one helper serves handlers of different
        // signatures. It holds its own copy of the text, because the argument is gone by the time
        // an event comes.
        auto note = [this](const QString& what) { return [this, what](auto&&...) { events << what; }; };
        onKeyDown = note("Alle.KeyDown");
        onKeyUp = note("Alle.KeyUp");
        // The window's KeyPress stores the character, not a name, so "Alle.KeyPress" never stands
        // in events.
        onKeyPress = [this](int& KeyAscii) { previewed += QChar(KeyAscii); };
        onMouseMove = note("Alle.MouseMove");
        onMouseDown = note("Alle.MouseDown");
        onMouseUp = note("Alle.MouseUp");
        onClick = note("Alle.Click");
        onDblClick = note("Alle.DblClick");
        // The panel is wired like the controls inside it; "Rahmen.MouseDown" after a click on a
        // button would therefore mean that the press climbed on.
        for (Control* c : controls()) {
            const QString n = c->name();
            c->onMouseMove = note(n + ".MouseMove");
            c->onMouseDown = note(n + ".MouseDown");
            c->onMouseUp = note(n + ".MouseUp");
            c->onClick = note(n + ".Click");
            c->onDblClick = note(n + ".DblClick");
            c->onKeyDown = note(n + ".KeyDown");
            c->onKeyUp = note(n + ".KeyUp");
            c->onKeyPress = note(n + ".KeyPress");
        }
    }
    // In order of arrival, for the window and its controls together.
    QStringList events;
    QString previewed; // the characters the window saw through key preview
};

class RealEvents : public suite::test::TestBase {
protected:
    void SetUp() override {
        TestBase::SetUp();
        // byName() can make the window only once its class is registered under that name, and the
        // cast below relies on the same pairing.
        forms().setRegistry(FormRegistry().add<Alle>("Alle"));
        w = static_cast<Alle*>(forms().byName("Alle"));
        ASSERT_NE(w, nullptr);
        w->show();
        // Events are sent only once the window is on screen; what showing it recorded is then
        // dropped, so a test starts with an empty list.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->events.clear();
    }
    // The name must be one from kControls, as the control found is used at once.
    QWidget* widget(const char* name) { return w->control(QString::fromLatin1(name))->widget(); }
    Alle* w = nullptr;
};

// Every control of kControls, the panel included. A control added there is covered by the move
// test only if it is named here too.
const char* const kPointed[] = {"Label1",  "Text1",     "Command1", "Command3D1", "Check1",   "Check3D1",
                                "Option1", "Option3D1", "Ribbon1",  "Frame1",     "Frame3D1", "List1",
                                "Combo1",  "Image1",    "Picture1", "HScroll1",   "VScroll1", "Rich1",
                                "Mask1",   "Grid1",     "File1",    "Rahmen"};

TEST_F(RealEvents, AMoveWithoutAButtonReachesTheControlUnderThePointerOnce) {
    for (const char* name : kPointed) {
        SCOPED_TRACE(name);
        QWidget* target = widget(name);
        ASSERT_NE(target, nullptr);
        // A corner, clear of the controls a container holds.
        QTest::mouseMove(target, QPoint(3, 3));
        // Comparing the whole list, not a count, also rules out a second entry from the panel or
        // the window: for Text1 it must be exactly "Text1.MouseMove".
        EXPECT_EQ(w->events, QStringList{QString::fromLatin1(name) + ".MouseMove"});
        w->events.clear();
    }
}

TEST_F(RealEvents, AMouseClickIsOneDownOneUpAndOneClick) {
    // This test counts the events; their order is checked in the next one.
    const struct {
        const char* name;
        bool clicks; // an empty list box has no item to choose
    } cases[] = {{"Label1", true},  {"Command1", true}, {"Command3D1", true}, {"Check1", true},
                 {"Option1", true}, {"Image1", true},   {"Picture1", true},   {"List1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString n = QString::fromLatin1(c.name);
        QTest::mouseClick(widget(c.name), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        QStringList expected{n + ".MouseDown", n + ".MouseUp"};
        if (c.clicks)
            expected.insert(1, n + ".Click");
        // On failure the whole list is printed, which shows where a missing or extra event went.
        EXPECT_EQ(w->events.count(n + ".MouseDown"), 1) << w->events.join(' ').toStdString();
        EXPECT_EQ(w->events.count(n + ".MouseUp"), 1) << w->events.join(' ').toStdString();
        EXPECT_EQ(w->events.count(n + ".Click"), c.clicks ? 1 : 0) << w->events.join(' ').toStdString();
        EXPECT_FALSE(w->events.contains("Rahmen.MouseDown"));
        EXPECT_FALSE(w->events.contains("Alle.MouseDown"));
        w->events.clear();
    }
}

// The old platform's order: a click is press, release, Click; a double click adds DblClick
// and the second release, with no second Click. Buttons and check boxes know no DblClick:
// their second press is one more click. A disabled control (or one in a disabled frame)
// raises no press, release or click of its own.
TEST_F(RealEvents, ClicksDoubleClicksAndDisabledControlsKeepTheOldEventOrder) {
    const QStringList plain{"MouseDown", "MouseUp", "Click"};
    // Written out: MouseDown, MouseUp, Click, DblClick, MouseUp. The second press appears as
    // DblClick, not as another MouseDown.
    const QStringList withDblClick = plain + QStringList{"DblClick", "MouseUp"};
    const QStringList twoClicks = plain + QStringList{"MouseDown", "MouseUp", "Click"};
    const struct {
        const char* name;
        QStringList doubleClick;
    } cases[] = {{"Label1", withDblClick},  {"Image1", withDblClick}, {"Picture1", withDblClick},
                 {"Text1", withDblClick},   {"Frame1", withDblClick}, {"Command1", twoClicks},
                 {"Command3D1", twoClicks}, {"Check1", twoClicks}};
    // The events of one control without its name: for Text1, "Text1.MouseUp" becomes "MouseUp".
    // The dot in the prefix keeps names that begin alike apart. Moves are left out, since bringing
    // the pointer to the control may record some.
    const auto own = [this](const QString& n) {
        QStringList out;
        for (const QString& e : w->events)
            if (e.startsWith(n + '.') && !e.endsWith(".MouseMove"))
                out << e.mid(n.size() + 1);
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString n = QString::fromLatin1(c.name);
        Control& control = *w->control(n);
        clickOn(control);
        EXPECT_EQ(own(n), plain) << w->events.join(' ').toStdString();
        // The double click is compared from its own first press, so the single click before it
        // must not be in the list.
        w->events.clear();
        doubleClickOn(control);
        EXPECT_EQ(own(n), c.doubleClick) << w->events.join(' ').toStdString();
        w->events.clear();

        control.setEnabled(false);
        clickOn(control);
        doubleClickOn(control);
        // Only the control's own events must be missing; what its parents record meanwhile is not
        // checked.
        EXPECT_EQ(own(n), QStringList()) << w->events.join(' ').toStdString();
        // Enabled again, so that the frame check further down finds controls that are themselves
        // enabled and only their container is not.
        control.setEnabled(true);
        w->events.clear();
    }
    // Inside a disabled frame a control keeps its look but takes no clicks.
    w->control("Rahmen")->setEnabled(false);
    for (const char* name : {"Label1", "Image1", "Command1"}) {
        SCOPED_TRACE(name);
        clickOn(*w->control(QString::fromLatin1(name)));
        EXPECT_EQ(own(QString::fromLatin1(name)), QStringList()) << w->events.join(' ').toStdString();
    }
    // The window's own surface: one Click, then DblClick and the release.
    w->control("Rahmen")->setVisible(false);
    // With the panel hidden, the point near the corner belongs to the window itself, and no
    // control can take the click.
    w->events.clear();
    doubleClickOn(*w, QPoint(5, 5));
    EXPECT_EQ(own("Alle"), withDblClick) << w->events.join(' ').toStdString();
}

TEST_F(RealEvents, WithKeyPreviewAKeyIsPreviewedOnceAndHandledOnce) {
    // Controls that take keyboard focus, buttons and the list among them: they must report keys
    // even where they have no text to change.
    const char* const focused[] = {"Text1", "Command1", "Command3D1", "Check1",
                                   "List1", "Combo1",   "Mask1",      "Rich1"};
    for (const char* name : focused) {
        SCOPED_TRACE(name);
        const QString n = QString::fromLatin1(name);
        w->control(n)->setFocus();
        // Cleared after the focus has moved, so that only the keys typed below are counted.
        w->events.clear();
        w->previewed.clear();
        QTest::keyClicks(widget(name), "12+7=");
        // A key previewed twice would double its character here, and a lost one would leave a gap.
        EXPECT_EQ(w->previewed, "12+7=");
        EXPECT_EQ(w->events.count(n + ".KeyPress"), 5);
        w->events.clear();
        // Three digits must give three of each key event, both at the window and at the control,
        // and none at the panel between them.
        QTest::keyClicks(widget(name), "127");
        EXPECT_EQ(w->events.count("Alle.KeyDown"), 3) << w->events.join(' ').toStdString();
        EXPECT_EQ(w->events.count("Alle.KeyUp"), 3);
        EXPECT_EQ(w->events.count(n + ".KeyDown"), 3);
        EXPECT_EQ(w->events.count(n + ".KeyPress"), 3);
        EXPECT_EQ(w->events.count(n + ".KeyUp"), 3);
        EXPECT_EQ(w->events.count("Rahmen.KeyDown"), 0);
    }
    // The two rounds typed into Text1 join to "12+7=" and "127". Preview has therefore neither
    // swallowed nor repeated a character, and no key meant for the controls that followed has
    // landed here.
    EXPECT_EQ(w->control("Text1")->get("Text").toString(), "12+7=127");
}

} // namespace
} // namespace plat::forms::test
