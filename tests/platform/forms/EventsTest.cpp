/*
 * Checks which events a control raises, in what order and how often, for writes from code and for
 * user input. The fixture registers and loads a Testmaske, fills its two lists and then clears the
 * window's event log, so a test sees just the events it causes. Tests read that log or put lambdas
 * of their own on the handler members. Input comes from helpers such as clickOn, from methods such
 * as type and pressKey, or as Qt events sent straight to a widget; tests that click, move the
 * focus or use the mouse show the window first.
 */
#include "Testmaske.h"
#include "tests/support/TestBase.h"
#include "tests/support/UserActions.h"

#include "platform/forms/Application.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace plat::forms::test {
namespace {

using suite::test::clickOn;
using suite::test::sendMouse;
using suite::test::typeKey;

class Events : public suite::test::TestBase {
protected:
    void SetUp() override {
        TestBase::SetUp();
        // The registry has to be in place before get(), because that call creates and loads the
        // window.
        forms().setRegistry(FormRegistry().add<Testmaske>("Testmaske"));
        w = &forms().get<Testmaske>();
        w->List1.addItem("Berlin");
        w->List1.addItem("Hamburg");
        w->Combo1.addItem("Ja");
        w->Combo1.addItem("Nein");
        // Drops Form.Load and anything the filling raised, so that tests can compare the whole
        // log.
        w->events.clear();
    }
    // Borrowed from forms(), which made the window; the fixture must not delete it.
    Testmaske* w = nullptr;
};

// Writing a value from code raises the event inside the call, once, and only when the
// value really changes.
TEST_F(Events, WritesFromCodeRaiseOnlyOnRealChange) {
    // Rows build on each other: Check1 goes from its designed 1 to 0 and then 2, List1 from -1 to
    // 1 and back. Reordering them can turn a write into one that changes nothing, and its row
    // would then fail.
    struct Case {
        const char* control;
        const char* property;
        QVariant value;
        const char* event;
    } cases[] = {
        {"Text1", "Text", "Neu", "Text1.Change"},   {"Label1", "Caption", "Vorname:", "Label1.Change"},
        {"Check1", "Value", 0, "Check1.Click"},     {"Check1", "Value", 2, "Check1.Click"},
        {"List1", "ListIndex", 1, "List1.Click"},   {"List1", "ListIndex", -1, "List1.Click"},
        {"Combo1", "ListIndex", 0, "Combo1.Click"}, {"feld(5)", "Text", "x", "feld(5).Change"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + "." + c.property);
        Control* ctl = w->control(c.control);
        ASSERT_NE(ctl, nullptr);
        w->events.clear();
        QStringList seenInside;
        // Both handlers share one lambda, so a control that raised Click as well as Change for a
        // single write would leave two entries and fail the comparison below.
        ctl->onClick = ctl->onChange = [&] { seenInside << c.event; };
        ASSERT_TRUE(ctl->set(c.property, c.value));
        EXPECT_EQ(seenInside, QStringList{c.event}); // raised inside the writing call
        EXPECT_EQ(ctl->get(c.property), c.value);
        ASSERT_TRUE(ctl->set(c.property, c.value));
        EXPECT_EQ(seenInside.size(), 1); // same value again: nothing
    }
}

TEST_F(Events, ListIndexOutOfRangeIsRefusedWithoutEvent) {
    // The list holds two lines, so 0 and 1 are valid and -1 means no choice; 2 and -2 lie just
    // outside on either side.
    EXPECT_FALSE(w->List1.setListIndex(2));
    EXPECT_FALSE(w->List1.set("ListIndex", -2));
    EXPECT_EQ(w->List1.listIndex(), -1);
    EXPECT_TRUE(w->events.isEmpty());
}

// A disabled list is locked against the user: a line chosen there by code is only marked,
// the click handler (which acts for a user's click) does not run. Enabled again, it does.
TEST_F(Events, ALineChosenByCodeOnADisabledListRaisesNoClick) {
    w->List1.setEnabled(false);
    EXPECT_TRUE(w->List1.setListIndex(1));
    EXPECT_EQ(w->List1.listIndex(), 1);
    EXPECT_EQ(w->List1.text(), "Hamburg");
    EXPECT_TRUE(w->events.isEmpty());
    w->List1.setEnabled(true);
    EXPECT_TRUE(w->List1.setListIndex(0));
    EXPECT_EQ(w->events, QStringList{"List1.Click"});
}

TEST_F(Events, OptionsFormGroupsByContainer) {
    EXPECT_TRUE(w->opt(0).value());
    EXPECT_TRUE(w->opt(2).value());
    // opt(0) and opt(1) share a container, opt(2) and opt(3) another. Turning opt(1) on turns
    // opt(0) off, but only the button switched on logs a Click.
    w->opt(1).setValue(true);
    EXPECT_FALSE(w->opt(0).value());
    EXPECT_TRUE(w->opt(2).value()); // another container, untouched
    EXPECT_EQ(w->events, QStringList{"opt(1).Click"});
    w->opt(1).setValue(true);
    EXPECT_EQ(w->events.size(), 1);
    w->show();
    clickOn(w->opt(3));
    EXPECT_FALSE(w->opt(2).value());
    EXPECT_TRUE(w->opt(1).value());
    EXPECT_EQ(w->events.last(), "opt(3).Click");
}

TEST_F(Events, CheckClickTogglesAndGrayedGoesOff) {
    w->show();
    clickOn(w->Check1);
    EXPECT_EQ(w->Check1.value(), 0);
    clickOn(w->Check1);
    EXPECT_EQ(w->Check1.value(), 1);
    // From the grayed value 2 a click leads to 0, not to 1. This write raises a Click too, which
    // with the three user clicks makes the 4 counted below.
    w->Check1.setValue(2);
    clickOn(w->Check1);
    EXPECT_EQ(w->Check1.value(), 0);
    EXPECT_EQ(w->events.count("Check1.Click"), 4);
    EXPECT_FALSE(w->Check1.set("Value", 3));
}

TEST_F(Events, TypingRaisesKeyEventsAndChange) {
    w->Text1.setText("");
    w->events.clear();
    QStringList keys;
    w->Text1.onKeyDown = [&](int& KeyCode, int Shift) {
        keys << QStringLiteral("down %1/%2").arg(KeyCode).arg(Shift);
    };
    w->Text1.onKeyPress = [&](int& KeyAscii) { keys << QStringLiteral("press %1").arg(KeyAscii); };
    w->Text1.onKeyUp = [&](int& KeyCode, int) { keys << QStringLiteral("up %1").arg(KeyCode); };
    w->Text1.type("Ab");
    EXPECT_EQ(w->Text1.text(), "Ab");
    // Key down and up carry the key code, key press the character code. "A" is 65 in both and
    // needs Shift, hence the 1; "b" is key 66 but character 98.
    EXPECT_EQ(keys, (QStringList{"down 65/1", "press 65", "up 65", "down 66/0", "press 98", "up 66"}));
    EXPECT_EQ(w->events.count("Text1.Change"), 2);
    w->Text1.pressKey(vbKeyBack);
    EXPECT_EQ(w->Text1.text(), "A");
}

TEST_F(Events, KeyPressHandlerCanSwallowOrReplaceTheCharacter) {
    w->Text1.setText("");
    // The handler gets the code by reference, and what it leaves there is what is typed. For
    // "axb", 97 - 32 gives "A", the x becomes 0 and is dropped, and 98 - 32 gives "B".
    w->Text1.onKeyPress = [](int& KeyAscii) {
        if (KeyAscii == 'x')
            KeyAscii = 0;
        else if (KeyAscii >= 'a' && KeyAscii <= 'z')
            KeyAscii -= 32; // upper case, as the old forms did
    };
    w->Text1.type("axb");
    EXPECT_EQ(w->Text1.text(), "AB");
}

TEST_F(Events, KeyPreviewLetsTheWindowSeeKeysFirst) {
    w->show();
    w->Text1.setFocus();
    QStringList order;
    w->onKeyDown = [&](int& KeyCode, int) {
        order << "form";
        if (KeyCode == vbKeyF1)
            KeyCode = 0;
    };
    w->Text1.onKeyDown = [&](int&, int) { order << "text"; };

    // The window's handler is already installed here, so it is the switch alone that keeps it from
    // being called.
    w->setKeyPreview(false);
    w->pressKey(vbKeyF2);
    EXPECT_EQ(order, QStringList{"text"});

    order.clear();
    w->setKeyPreview(true);
    w->pressKey(vbKeyF2);
    EXPECT_EQ(order, (QStringList{"form", "text"}));

    order.clear();
    w->pressKey(vbKeyF1); // zeroed by the window: the control never sees it
    EXPECT_EQ(order, QStringList{"form"});
}

TEST_F(Events, EnterAndEscapeClickDefaultAndCancelButtons) {
    w->show();
    w->Text1.setFocus();
    w->events.clear();
    // The focus is in Text1, so these clicks come from the window's default and cancel buttons and
    // not from a focused button.
    typeKey(*w, Qt::Key_Return);
    typeKey(*w, Qt::Key_Escape);
    EXPECT_EQ(w->events, (QStringList{"cmdOk.Click", "cmdAbbrechen.Click"}));
}

TEST_F(Events, RealQtKeysGoThroughTheSameRules) {
    w->show();
    w->Text1.setText("");
    w->setKeyPreview(true);
    w->onKeyPress = [](int& KeyAscii) {
        if (KeyAscii == '1')
            KeyAscii = 0;
    };
    for (const char* ch : {"a", "1", "b"}) {
        // Letters are counted on from Key_A, so "b" gives Key_A + 1; the digit lies outside that
        // run and needs its own constant.
        const int key = ch[0] == '1' ? Qt::Key_1 : Qt::Key_A + (ch[0] - 'a');
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(ch));
        // Sent to the text box's widget, yet the window's key press handler still gets to drop the
        // "1" before it is inserted.
        QCoreApplication::sendEvent(w->Text1.widget(), &press);
    }
    EXPECT_EQ(w->Text1.text(), "ab");
}

TEST_F(Events, MouseEventsCarryButtonShiftAndTwips) {
    w->show();
    struct Seen {
        // -1 stands for no event yet, 0 for a press and 1 for a release, so a handler that never
        // ran cannot pass for a press.
        int what = -1, button = 0, shift = 0;
        double x = 0, y = 0;
    } seen;
    w->Picture1.onMouseDown = [&](int Button, int Shift, double X, double Y) {
        seen = {0, Button, Shift, X, Y};
    };
    w->Picture1.onMouseUp = [&](int Button, int Shift, double X, double Y) {
        seen = {1, Button, Shift, X, Y};
    };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 4),
                      w->Picture1.widget()->mapToGlobal(QPointF(10, 4)), Qt::RightButton, Qt::RightButton,
                      Qt::ShiftModifier);
    QCoreApplication::sendEvent(w->Picture1.widget(), &press);
    EXPECT_EQ(seen.what, 0);
    EXPECT_EQ(seen.button, vbRightButton);
    EXPECT_EQ(seen.shift, vbShiftMask);
    // Positions arrive in twips at 15 to the pixel: 10 pixels give 150, 4 give 60, and the 20 of
    // the release below give 300.
    EXPECT_DOUBLE_EQ(seen.x, 150);
    EXPECT_DOUBLE_EQ(seen.y, 60);
    sendMouse(w->Picture1, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 3));
    EXPECT_EQ(seen.what, 1);
    EXPECT_EQ(seen.shift, vbCtrlMask);
    EXPECT_DOUBLE_EQ(seen.x, 300);
}

TEST_F(Events, FocusRaisesLostAndGotFocusAndFailsQuietly) {
    w->show();
    QStringList seen;
    w->Text1.onLostFocus = [&] { seen << "Text1.LostFocus"; };
    w->List1.onGotFocus = [&] { seen << "List1.GotFocus"; };
    EXPECT_TRUE(w->Text1.setFocus());
    EXPECT_TRUE(w->List1.setFocus());
    EXPECT_EQ(seen, (QStringList{"Text1.LostFocus", "List1.GotFocus"}));
    w->cmdOk.setVisible(false);
    // A hidden button and a label refuse the focus by returning false, and List1 keeps it; the Tab
    // below therefore moves on from List1 to Combo1.
    EXPECT_FALSE(w->cmdOk.setFocus());
    EXPECT_FALSE(w->Label1.setFocus());
    EXPECT_EQ(w->activeControl(), &w->List1);
    typeKey(*w, Qt::Key_Tab);
    EXPECT_EQ(w->activeControl(), &w->Combo1);
}

// A box that hands its focus on in GotFocus (as boxes do outside an edit): the focus stays
// where the handler put it, and the box keeps the selection code gave it.
TEST_F(Events, AGotFocusThatHandsTheFocusOnWinsAndTheSelectionStays) {
    w->show();
    w->activateWindow();
    // hasFocus() is true only in the active window, so the check on the widget below has to wait
    // for a real activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->Text1.setText(QStringLiteral("10020030"));
    w->Text1.onGotFocus = [this] { w->cmdAbbrechen.setFocus(); };
    QString selected;
    w->cmdOk.onClick = [&] {
        w->Text1.setSelStart(0);
        w->Text1.setSelLength(int(w->Text1.text().size()));
        // The selection is set before this call because the point is that gaining and losing the
        // focus leaves it alone: all 8 characters must still be selected, both right after the
        // call and at the end.
        w->Text1.setFocus();
        selected = w->Text1.selText();
    };
    clickOn(w->cmdOk);
    EXPECT_EQ(selected, QStringLiteral("10020030"));
    EXPECT_EQ(w->activeControl(), &w->cmdAbbrechen);
    EXPECT_TRUE(w->cmdAbbrechen.widget()->hasFocus());
    EXPECT_EQ(w->Text1.selStart(), 0);
    EXPECT_EQ(w->Text1.selLength(), 8);
}

TEST_F(Events, AMouseClickOnAButtonIsOneClick) {
    w->show();
    w->events.clear();
    clickOn(w->cmdOk);
    w->cmdOk.setEnabled(false);
    clickOn(w->cmdOk); // disabled: nothing
    // The single entry covers both halves: press and release together make one Click, and the
    // disabled button adds none.
    EXPECT_EQ(w->events, QStringList{"cmdOk.Click"});
}

} // namespace
} // namespace plat::forms::test
