/*
 * Checks what the main address window passes on: telephone numbers to the dialer, mail addresses
 * to the mail program and homepages to a started program. Mail and program starts are recorded,
 * and the tests read the recordings after each click. Whether an entry is being edited decides
 * what a click does: outside an edit it hands the value over, during one it puts the focus in the
 * box for typing. The settings that matter, such as the local area code, are set before the click
 * that uses them.
 */
#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/mail/Mail.h"
#include "platform/system/ProgramStarter.h"
#include "platform/system/Sound.h"
#include "platform/system/WinIni.h"
#include "tests/velmora/phone/PhoneFixture.h"
#include "velmora/settings/config.h"

#include <QApplication>

namespace velmora::test {

using namespace plat::forms;

namespace {

// The first address fills the telephone, mail and homepage boxes used below, with the area code
// written once with a space and once with a slash. C2 has no value, which gives the tests an empty
// mail box.
class MainWindowPhoneTest : public PhoneTest {
protected:
    void SetUp() override {
        PhoneTest::SetUp();
        plat::mail::Mail::startRecording();
        plat::sys::ProgramStarter::startRecording();
        openAddresses({{{"Nachname", "Meier"},
                        {"Vorname", "Anna"},
                        {"Telefon", "02132 987"},
                        {"Telefax", "02132/988"},
                        {"Celphone", "0171 5"},
                        {"TEL2", "02132 989"},
                        {"C1", "anna@example.org"},
                        {"C3", "www.example.de"}},
                       {{"Nachname", "Zweite"}, {"Telefon", "0"}}});
        openCallLog();
    }
    // Undoes the set-up in reverse order, with the base class last, so that no recording runs on
    // into the next test.
    void TearDown() override {
        plat::sys::ProgramStarter::stopRecording();
        plat::mail::Mail::stopRecording();
        PhoneTest::TearDown();
    }
    // The name must belong to a control of the main window, as the result is dereferenced at once.
    Control& main(const char* name) { return *hm().control(QString::fromLatin1(name)); }
};

// With 02132 set as the local code, 02132 987 becomes 987 and 02132/988 becomes 988, while 0171 5
// keeps its foreign code.
TEST_F(MainWindowPhoneTest, DialButtonHandsOverTheLocalNumbers) {
    tick("SSCheck7", true);
    setConfigText("Text2", -1, "02132");
    // Starts minimised to show that the hand-over also brings the window back to its normal state.
    dialer().setWindowState(vbMinimized);
    clickOn(main("Command3D3"));
    ASSERT_TRUE(dialer().isShown());
    EXPECT_EQ(dialer().windowState(), vbNormal);
    EXPECT_EQ(dialer().Text6.text(), "987");
    EXPECT_EQ(dialer().Text1.text(), "Anna Meier");
    EXPECT_EQ(dialer().Text2.text(), "1");
    // One entry for each number button from 0 to 6; an empty one stands for a number the address
    // does not have.
    const char* expected[7] = {"987", "988", "0171 5", "", "989", "", ""};
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(dialer().Dialnumber(i).caption(), expected[i]) << i;
    EXPECT_EQ(dialer().caption(), "Anna Meier 987");
    EXPECT_TRUE(plat::sys::Sound::recorded().join(" ").contains("mapa.wav"));
    EXPECT_EQ(main("Command3D3").mousePointer(), vbArrow);
    moveOver(main("Command3D3"));
    EXPECT_EQ(main("Panel3D3").get("Caption").toString(), " Telefonnummer wählen  ");
}

// No local code is set here, so the numbers arrive with code and separator unchanged. Only the
// boxes for telephone numbers open the dialer.
TEST_F(MainWindowPhoneTest, BoxClicksHandOverTheNumberAsItStands) {
    clickOn(hm().feld(15));
    ASSERT_TRUE(dialer().isShown());
    EXPECT_EQ(dialer().Text6.text(), "02132/988");
    EXPECT_EQ(dialer().caption(), "Anna Meier 02132/988");
    EXPECT_EQ(dialer().Dialnumber(4).caption(), "02132 989");
    // Hidden again, so that the next check shows whether the following click opens it.
    dialer().hide();
    clickOn(hm().feld(4)); // not a telephone box
    EXPECT_FALSE(dialer().isShown());
    hm().Morephones.setVisible(true);
    clickOn(hm().tel2);
    EXPECT_TRUE(dialer().isShown());
    EXPECT_EQ(dialer().Text6.text(), "02132 989");
}

// startEdit has to come before the click; without it a click on a telephone box would open the
// dialer.
TEST_F(MainWindowPhoneTest, ClicksDoNothingWhileAnEntryIsEdited) {
    startEdit();
    clickOn(hm().feld(14));
    EXPECT_FALSE(dialer().isShown());
}

// Covers the same boxes outside and during an edit. Outside, focus is passed on to the edit
// button; during one, the box keeps it, changes its colours and marks its label until focus
// leaves.
TEST_F(MainWindowPhoneTest, PhoneBoxesFocusColoursMarkerAndHint) {
    tick("Check3D10", true);
    tick("Check3D12", true);
    hm().show();
    // Qt gives a control focus only in the active window, so the main window is activated before
    // the focus checks, and again after the dialer is hidden.
    QApplication::setActiveWindow(&hm());
    hm().Morephones.setVisible(true);
    clickOn(hm().tel3); // outside an edit the focus moves on to the edit button
    EXPECT_TRUE(hm().AdresseAendern.hasFocus());
    EXPECT_EQ(hm().ctl<Label>("Label10").caption(), "Tel3");
    dialer().hide();
    QApplication::setActiveWindow(&hm());

    startEdit();
    // Read before the click, since the box must return to this colour when it loses focus.
    const OleColor back = hm().tel2.backColor();
    const OleColor focusColour = forms().get<config>().Label34.foreColor();
    clickOn(hm().tel2);
    ASSERT_TRUE(hm().tel2.hasFocus());
    EXPECT_EQ(hm().tel2.backColor(), vbWhite);
    EXPECT_EQ(hm().tel2.foreColor(), vbBlack);
    // The caret stands at the end of the text, ready for adding to the number.
    EXPECT_EQ(hm().tel2.selStart(), hm().tel2.text().size());
    EXPECT_EQ(hm().ctl<Label>("TEL_LBL", 1).foreColor(), focusColour);
    EXPECT_EQ(hm().ctl<Label>("Label10").caption(), "Tel2");
    EXPECT_FALSE(dialer().isShown()); // no hand-over while editing
    // Moves the focus to another box, which takes the colours off tel2 and its label.
    clickOn(hm().Ramal);
    EXPECT_EQ(hm().tel2.backColor(), back);
    EXPECT_EQ(hm().ctl<Label>("TEL_LBL", 1).foreColor(), hm().beschreibung(0).foreColor());
    moveOver(hm().tel1);
    EXPECT_EQ(main("Panel3D3").get("Caption").toString(), "Zusatz Telefonnummer 1");
}

// The address goes out as stored, while the hint shows it in capitals. The click also opens the
// Numbers panel and turns Command4 red.
TEST_F(MainWindowPhoneTest, EmailButtonHandsTheMessageOver) {
    setConfigText("Text9", -1, "");
    clickOn(hm().SSCommand2);
    ASSERT_EQ(plat::mail::Mail::recorded().size(), 1);
    const auto m = plat::mail::Mail::recorded().first();
    EXPECT_EQ(m.to, QStringList{"anna@example.org"});
    EXPECT_EQ(m.subject, "Betreff: ");
    EXPECT_EQ(m.body, "");
    EXPECT_TRUE(hm().Numbers.visible());
    EXPECT_EQ(hm().beschreibung(16).caption(), "E-Mail");
    EXPECT_EQ(main("Command4").foreColor(), RGB(255, 0, 0));
    moveOver(hm().SSCommand2);
    EXPECT_EQ(main("Panel3D3").get("Caption").toString(),
              "E-Mail1: ANNA@EXAMPLE.ORG an Anna Meier vorbereiten");
    clickOn(hm().SSCommand7); // an empty box does nothing
    EXPECT_EQ(plat::mail::Mail::recorded().size(), 1);
}

// The same buttons send nothing during an edit, whether their box is filled or empty. They open
// the panel over the remarks field and put the focus in the matching box.
TEST_F(MainWindowPhoneTest, EmailButtonsWhileEditingOpenThePanelForTyping) {
    tick("SSCheck7", true); // sounds on: this path plays none all the same
    hm().show();
    QApplication::setActiveWindow(&hm());
    dialer().show();
    startEdit();
    struct Case {
        const char* button;
        int box;
        const char* typed;
        const char* stored; // the box's text after typing at its end
    };
    const Case cases[] = {{"SSCommand2", 0, ".de", "anna@example.org.de"}, // an address is not sent
                          {"SSCommand7", 1, "b@c.de", "b@c.de"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Panel and colour are put back on each pass, so the checks prove what this button did and
        // not the one before.
        hm().Numbers.setVisible(false);
        main("Command4").setForeColor(vbBlack);
        clickOn(main(c.button));
        EXPECT_TRUE(hm().Numbers.visible());
        EXPECT_EQ(hm().beschreibung(16).caption(), "E-Mail");
        EXPECT_EQ(main("Command4").foreColor(), RGB(255, 0, 0));
        EXPECT_EQ(hm().Numbers.top(), hm().Bemerkung.top());
        EXPECT_EQ(hm().Numbers.height(), hm().Bemerkung.height());
        // The panel is 96 twips wider than the remarks field, give or take one pixel of 15 twips.
        EXPECT_NEAR(hm().Numbers.width(), hm().Bemerkung.width() + 96, 15);
        ASSERT_TRUE(hm().feldnum(c.box).hasFocus());
        typeKey(hm().feldnum(c.box), Qt::Key_End);
        typeInto(hm().feldnum(c.box), QString::fromLatin1(c.typed));
        EXPECT_EQ(hm().feldnum(c.box).text(), c.stored);
    }
    EXPECT_TRUE(plat::mail::Mail::recorded().isEmpty());
    EXPECT_TRUE(plat::sys::Sound::recorded().isEmpty());
    EXPECT_TRUE(dialer().isShown()); // the other pages and the dialer stay as they were
}

TEST_F(MainWindowPhoneTest, HomepageStartsTheRegisteredProgramOrTheDesktopDefault) {
    clickOn(hm().SSCommand5);
    ASSERT_EQ(plat::sys::ProgramStarter::recorded().size(), 1);
    EXPECT_EQ(plat::sys::ProgramStarter::recorded()[0].arguments, QStringList{"www.example.de"});
    EXPECT_EQ(plat::sys::ProgramStarter::recorded()[0].program, plat::sys::ProgramStarter::desktopOpener());

    ASSERT_TRUE(plat::sys::WinIni::registerProgram(".de", "/usr/bin/browser"));
    clickOn(hm().SSCommand5);
    ASSERT_EQ(plat::sys::ProgramStarter::recorded().size(), 2);
    EXPECT_EQ(plat::sys::ProgramStarter::recorded()[1],
              (plat::sys::ProgramStarter::Start{"/usr/bin/browser", {"www.example.de"}}));
}

} // namespace
} // namespace velmora::test
