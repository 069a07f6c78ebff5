/*
 * Runs the dialer window against a simulated modem and checks the commands sent, what the windows
 * show and what reaches the call log. A click that dials, waits for calls or runs a modem command
 * returns when that run is over, so a test first hands whileWaiting a step and then makes the
 * click. The step is tried during the wait: it returns false until the state it needs has come,
 * then acts, often by pressing the dial button again, and returns true. Time comes from a clock
 * the tests set and advance, so durations are exact. Commands pile up in the simulator over a
 * whole test.
 */
#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Clock.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/SeqFileReader.h"
#include "platform/system/Sound.h"
#include "tests/velmora/phone/PhoneFixture.h"
#include "velmora/phone/Form1.h"
#include "velmora/phone/Formtel.h"
#include "velmora/phone/ModemCommands.h"
#include "velmora/phone/PhoneLog.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QTest>
#include <QWindow>

namespace velmora::test {

using namespace plat::forms;

namespace {

// The tests share one address, an empty call log and a dialer already on screen, so a test can
// dial at once and count log rows from zero.
class DialerTest : public PhoneTest {
protected:
    // The base set-up must run first, since the address and the log are opened in its work folder.
    // The dialer then shows 0211 55, and the tests dial that number without typing it.
    void SetUp() override {
        PhoneTest::SetUp();
        openAddresses({{{"Nachname", "Meier"}, {"Vorname", "Anna"}, {"Telefon", "0211 55"}}});
        openCallLog();
        dialer().show();
    }
    QString status() { return dialer().label1.caption(); }
    // The dial button's picture tells the state of the line: it matches Image2 while a line is
    // open and Image1 when the dialer is idle.
    bool carries(const plat::forms::Image& picture) { return dialer().Abrir.picture() == picture.picture(); }
};

// The step hangs up from inside the first click, so everything after that click sees a finished
// call. The log row is pending while the line is open and is counted once the call has ended.
TEST_F(DialerTest, DialOpensTheLineAndTheSecondPressHangsUpAndLogsTheCall) {
    EXPECT_EQ(dialer().Text6.text(), "0211 55");
    EXPECT_EQ(modem().box("Text21"), "AT"); // no dialer.cfg: the designed values stay
    whileWaiting([this] {
        // Both signs of an open line must be there before the step acts. Returning false keeps the
        // run waiting and has the step tried again.
        if (status() != "Verbindung offen..." || !carries(dialer().Image2))
            return false;
        EXPECT_FALSE(dialer().Command3D3.enabled());
        EXPECT_TRUE(PhoneLog::rowPending());
        // 75000 ms move the clock from 10:30:00 to 10:31:15, which gives the 75 in Label5 and the
        // time in the log row.
        plat::sys::Clock::advance(75000);
        clickOn(dialer().Abrir);
        return true;
    });
    clickOn(dialer().Abrir);

    const QStringList sent = sim.commands();
    // An ASSERT, because sent[0] below must exist.
    ASSERT_GE(sent.size(), 3);
    // The line is put together from the speaker part ATM0, the tone mode DT, the number and the
    // closing ";", which brings a modem back to command mode after dialling.
    EXPECT_EQ(sent[0], "ATM0DT0211 55;");
    EXPECT_TRUE(sent.contains("ATM0"));
    EXPECT_TRUE(sent.contains("ATH;"));
    EXPECT_EQ(status(), "OFF LINE");
    EXPECT_EQ(dialer().label1.backColor(), RGB(0, 255, 0));
    EXPECT_EQ(dialer().Label5.caption(), "75");
    EXPECT_EQ(dialer().Label7.caption(), "STOP");
    EXPECT_TRUE(carries(dialer().Image1));
    EXPECT_TRUE(dialer().Command3D3.enabled());
    EXPECT_FALSE(dialer().Comm1.isOpen());
    EXPECT_EQ(callLogRows(), 1);
    Formtel& record = forms().get<Formtel>();
    EXPECT_EQ(record.Text2.text(), "0211 55");
    EXPECT_EQ(record.Text7.text(), "Anna Meier");
    EXPECT_EQ(record.Text3.text(), "14.03.2026");
    EXPECT_EQ(record.Text6.text(), "10:31:15");
}

// From 23:59:30 a minute leads to 00:00:30 on the next day. Times of day alone would give 30 -
// 86370 = -86340 seconds; the expected count is 60.
TEST_F(DialerTest, ACallOverMidnightCountsItsSeconds) {
    // Replaces the fixture's time before dialling, so that the start of the call is taken from the
    // late hour.
    plat::sys::Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 30)));
    whileWaiting([this] {
        if (!carries(dialer().Image2))
            return false;
        plat::sys::Clock::advance(60000);
        clickOn(dialer().Abrir);
        return true;
    });
    clickOn(dialer().Abrir);
    EXPECT_EQ(dialer().Label5.caption(), "60");
}

// No step is needed here: the modem's reply ends the run, and the click returns by itself. Both
// outcomes must leave the port closed, the button idle and the log empty.
TEST_F(DialerTest, RepliesThatEndTheRunWithoutALogRow) {
    struct Case {
        plat::comm::ModemSimulator::DialOutcome outcome;
        const char* status;
        const char* resetLine; // sent after the reply, "" for none
    };
    const Case cases[] = {
        {plat::comm::ModemSimulator::DialOutcome::NoDialtone, "Verbindung ohne Freizeichen", ""},
        {plat::comm::ModemSimulator::DialOutcome::Error, "Konfigurationsfehler", "ATATZ"},
    };
    modem().ctl<TextBox>("Text9").setText(""); // a dial without ";" waits for the outcome
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        sim.setDialOutcome(c.outcome);
        // The simulator keeps the commands of earlier passes, so each pass looks only at those
        // sent after this count.
        const int before = int(sim.commands().size());
        clickOn(dialer().Abrir);
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(dialer().label1.backColor(), vbBlack);
        EXPECT_TRUE(carries(dialer().Image1));
        EXPECT_FALSE(dialer().Comm1.isOpen());
        EXPECT_EQ(callLogRows(), 0);
        const QStringList sent = sim.commands().mid(before);
        EXPECT_EQ(sent.value(0), "ATM0DT0211 55");
        // Compares whole commands, not parts of them. For NoDialtone the reset line is empty and
        // both sides are false; for Error ATATZ must be among the commands.
        EXPECT_EQ(sent.contains(c.resetLine), c.resetLine[0] != 0);
    }
}

// The run is cut short before any line is open, so no call is logged, unlike a hang-up on an open
// line.
TEST_F(DialerTest, ASecondPressWhileDiallingEndsTheRun) {
    sim.setReply("ATM0DT0211 55;", ""); // a modem that never answers
    whileWaiting([this] {
        // The first recorded command shows that dialling has begun; a press before that would not
        // test the wait for the reply.
        if (sim.commands().isEmpty())
            return false;
        clickOn(dialer().Abrir);
        return true;
    });
    clickOn(dialer().Abrir); // no port message for the open port: the dialogs script has none
    EXPECT_EQ(status(), "OFF LINE");
    EXPECT_TRUE(carries(dialer().Image1));
    EXPECT_FALSE(dialer().Comm1.isOpen());
    EXPECT_EQ(callLogRows(), 0);
}

// The port fails to open before anything is sent, so the command list stays empty and the button
// must be ready for another try.
TEST_F(DialerTest, AMissingPortIsReportedAndLeavesTheDialerIdle) {
    // Maps COM5 to a path in the work folder where no device exists, which makes opening the port
    // fail.
    ASSERT_TRUE(
        plat::sys::ProfileFile::writeString("win.ini", "SerialPorts", "COM5", work("no-such-device")));
    clickOn(modem().ctl<Control>("Option3d5"));
    // The answer is scripted before the click because the message box comes up inside it.
    dialogs().answerMsgBox(vbOK, "COM5: exsitiert nicht, bitte COM-PORT wechseln. ");
    clickOn(dialer().Abrir);
    EXPECT_EQ(dialogs().last().title, "Modem");
    EXPECT_EQ(status(), "Falscher PORT");
    EXPECT_TRUE(dialer().Abrir.enabled());
    EXPECT_TRUE(carries(dialer().Image1));
    EXPECT_TRUE(dialer().LoopStopFlag);
    EXPECT_TRUE(sim.commands().isEmpty());
}

// The call itself must end as usual when its row cannot be written: the modem still gets ATH; and
// the status goes to OFF LINE. One answer is scripted, for the one notice.
TEST_F(DialerTest, ALogThatCannotTakeTheRowGivesOneNotice) {
    // The record set is closed before its database, and both before the file is removed, so that
    // no open handle keeps the log within reach.
    vm().PhoneRs.close();
    vm().PhoneDb.close();
    QFile::remove(work("Telephone.mdb"));
    whileWaiting([this] {
        if (!carries(dialer().Image2))
            return false;
        clickOn(dialer().Abrir);
        return true;
    });
    dialogs().answerMsgBox(vbOK, "Anrufprotokoll");
    clickOn(dialer().Abrir);
    EXPECT_EQ(status(), "OFF LINE");
    EXPECT_TRUE(sim.commands().contains("ATH;"));
}

// The step has two stages: it rings once when the dialer waits, then holds back until the status
// says Anruf and ends the wait with the dial button.
TEST_F(DialerTest, WaitingForCallsRingsAndTheDialButtonEndsIt) {
    bool rang = false;
    // rang is captured by reference so that its value lasts from one try to the next. That works
    // because the step runs during the click below, while this function's locals still exist.
    whileWaiting([this, &rang] {
        // Without the flag, each further try in the waiting state would ring again.
        if (!rang && status() == "Warten auf Anruf...") {
            sim.ring();
            rang = true;
        }
        if (status() != "Anruf")
            return false;
        EXPECT_FALSE(dialer().Command3D8.enabled());
        EXPECT_FALSE(dialer().Command3D2.visible());
        clickOn(dialer().Abrir);
        return true;
    });
    clickOn(dialer().Command3D8);
    EXPECT_EQ(sim.commands().value(0), "$R");
    EXPECT_TRUE(sim.commands().contains("ATATZ;")); // the hang-up while waiting resets
    EXPECT_TRUE(plat::sys::Sound::recorded().join(" ").contains("phonerng.wav"));
    EXPECT_EQ(status(), "OFF LINE");
    EXPECT_EQ(forms().get<Form1>().Label1.caption(), "DETECTION OFF");
    EXPECT_TRUE(dialer().Command3D8.enabled());
    EXPECT_TRUE(dialer().Command3D2.visible());
    EXPECT_FALSE(dialer().Comm1.isOpen());
}

// The reset button takes the place of the second press on the dial button: one click ends the open
// call and resets the modem. The call had a line, so it still gets its log row.
TEST_F(DialerTest, AResetDuringAnOpenLineEndsBothAndFreesTheButton) {
    whileWaiting([this] {
        if (!carries(dialer().Image2))
            return false;
        clickOn(dialer().Command3D9);
        return true;
    });
    clickOn(dialer().Abrir);
    EXPECT_TRUE(sim.commands().contains("ATZ"));
    EXPECT_EQ(status(), "OFF LINE");
    EXPECT_TRUE(dialer().Command3D9.enabled());
    EXPECT_EQ(dialer().Command3D9.picture(), dialer().reset1.picture());
    EXPECT_FALSE(dialer().Comm1.isOpen());
    EXPECT_EQ(callLogRows(), 1);
}

// With the line closed, the star key and the 5 only extend the number to 0211 55*5. With it open,
// the 7 and the # go to the modem as commands of their own.
TEST_F(DialerTest, ToneKeysAndDigitsSendOnlyWhileTheLineIsOpen) {
    clickOn(dialer().Command3d4);
    clickOn(dialer().number(5));
    EXPECT_EQ(dialer().Text6.text(), "0211 55*5");
    EXPECT_TRUE(sim.commands().isEmpty());
    whileWaiting([this] {
        // contains compares whole entries, so the dial command, which also begins with ATM0, does
        // not count. The step waits for the separate ATM0 command.
        if (dialer().label1.caption() != "Verbindung offen..." || !sim.commands().contains("ATM0"))
            return false;
        clickOn(dialer().number(7));
        clickOn(dialer().Command3D5);
        // A second step is set up from within the first. It delays the hang-up until the # has
        // gone out; hanging up at once could end the run before the tone was sent.
        whileWaiting([this] {
            if (!sim.commands().contains("ATM0DT#;"))
                return false;
            clickOn(dialer().Abrir);
            return true;
        });
        return true;
    });
    clickOn(dialer().Abrir);
    const QStringList sent = sim.commands();
    EXPECT_TRUE(sent.contains("ATDT7;"));   // digit: no speaker part without a volume button
    EXPECT_TRUE(sent.contains("ATM0DT#;")); // tone key: the speaker command kept from dialling
}

// The keys go to the number box but are handled for the whole dialer. 123 becomes 1234 by the
// keypad 4 and 12 after two backspaces; F4 opens the modem window and closes it again.
TEST_F(DialerTest, KeysOfTheDialer) {
    dialer().Text6.setText("123");
    auto& w = dialer().Text6;
    typeKey(w, Qt::Key_4, Qt::KeypadModifier);
    EXPECT_EQ(dialer().Text6.text(), "1234");
    typeKey(w, Qt::Key_Backspace);
    typeKey(w, Qt::Key_Backspace);
    EXPECT_EQ(dialer().Text6.text(), "12");
    typeKey(w, Qt::Key_F4);
    EXPECT_TRUE(modem().isShown());
    typeKey(w, Qt::Key_F4);
    EXPECT_FALSE(modem().isShown());
    dialogs().answerMsgBox(vbOK, "F11\t= Anruf abwarten");
    typeKey(w, Qt::Key_F1);
    EXPECT_TRUE(dialogs().last().prompt.startsWith(" \rTastenbelegung \r"));
    // F2 and F12 must leave the typed number as it is.
    typeKey(w, Qt::Key_F2);
    typeKey(w, Qt::Key_F12);
    EXPECT_EQ(dialer().Text6.text(), "12");
}

TEST_F(DialerTest, ClockMinimiseDragAndHints) {
    // Runs the timers by hand, so the clock label is filled without waiting for a real second.
    forms().tickTimers();
    EXPECT_EQ(dialer().Label2.caption(), "10:30:00");
    // The wait-for-calls button has no caption of its own: only its hint says what it does.
    EXPECT_EQ(dialer().Command3D8.caption(), "");
    moveOver(dialer().Command3D8);
    EXPECT_EQ(dialer().SSPanel1.caption(), "Anrufe annehmen");
    moveOver(dialer().Command3D9);
    EXPECT_EQ(dialer().SSPanel1.caption(), "Modem RESET");
    // Panel3D1 leaves the last hint standing, while Panel3d5 below clears it.
    moveOver(dialer().Panel3D1);
    EXPECT_EQ(dialer().SSPanel1.caption(), "Modem RESET");
    moveOver(dialer().Panel3d5);
    EXPECT_EQ(dialer().SSPanel1.caption(), "");
    moveOver(dialer().Dialnumber(3)); // an empty number button leaves the hint
    EXPECT_EQ(dialer().SSPanel1.caption(), "");
    moveOver(dialer().Dialnumber(0));
    EXPECT_EQ(dialer().SSPanel1.caption(), "Telefone");

    const double left = dialer().left(), top = dialer().top();
    // The first point is the distance and the second the place of the press. At 15 twips to a
    // pixel, 10 and 5 pixels move the window by 150 and 75.
    dragOn(dialer().Panel3D1, QPoint(10, 5), QPoint(20, 20));
    EXPECT_EQ(dialer().left(), left + 150);
    EXPECT_EQ(dialer().top(), top + 75);

    clickOn(dialer().Image5);
    EXPECT_EQ(dialer().windowState(), vbMinimized);
}

TEST_F(DialerTest, TheLowerPanelOpensTheCallLogWhereverItIsClicked) {
    // Clicked where the user clicks: the window finds what lies under the pointer.
    QWindow* window = dialer().windowHandle();
    ASSERT_TRUE(window);
    Formtel& record = forms().get<Formtel>();
    for (const char* spot : {"Label3", "Label5", "Panel3d5"}) {
        SCOPED_TRACE(spot);
        // Hidden on each pass, so that isShown below proves this click and not an earlier one.
        record.hide();
        QWidget* w = dialer().ctl<Control>(QString::fromLatin1(spot)).widget();
        // Four pixels from the right edge at half height, turned into window coordinates. The
        // click is sent to the window and not to the control, so a control lying on top would
        // receive it.
        const QPoint at = w->mapTo(&dialer(), QPoint(w->width() - 4, w->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        EXPECT_TRUE(record.isShown());
    }
}

// Each step starts from the state the one before left. Ticking one box clears the other, but
// unticking a box does not tick its partner, so both can be off; the mode is then DP, as DT needs
// Tone ticked.
TEST_F(DialerTest, ToneAndPulseTickEachOtherOff) {
    struct Step {
        const char* box;
        int tone, pulse;
        const char* dialMode;
    };
    // From the designed state: Tone ticked, Pulse not.
    const Step steps[] = {
        {"Check3D2", 0, 1, "DP"}, {"Check3D2", 0, 0, "DP"}, {"Check3D1", 1, 0, "DT"},
        {"Check3D2", 0, 1, "DP"}, {"Check3D1", 1, 0, "DT"}, {"Check3D1", 0, 0, "DP"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.box);
        clickOn(modem().ctl<Control>(QString::fromLatin1(st.box)));
        EXPECT_EQ(modem().Check3D1.value(), st.tone);
        EXPECT_EQ(modem().Check3D2.value(), st.pulse);
        EXPECT_EQ(ModemCommands::dialMode(modem().settings()), st.dialMode);
    }
    // The last step left both boxes off, so this click ticks Pulse for the dial below.
    clickOn(modem().Check3D2);
    sim.setDialOutcome(plat::comm::ModemSimulator::DialOutcome::NoDialtone);
    modem().ctl<TextBox>("Text9").setText("");
    clickOn(dialer().Abrir);
    EXPECT_EQ(sim.commands().value(0), "ATM0DP0211 55");
}

TEST_F(DialerTest, TheReplyWindowFollowsItsTextAndHandsTheFocusBack) {
    Form1& reply = forms().get<Form1>();
    // Sizes are in twips, so the tolerance of 15 allows one pixel of rounding.
    auto fits = [&reply] {
        EXPECT_NEAR(reply.width(), reply.Label1.width() + Form1::Margin, 15);
        EXPECT_NEAR(reply.height(), reply.Label1.height() + Form1::Margin, 15);
    };
    sim.setReply("AT&V",
                 "ACTIVE PROFILE:\r\nB0 E1 L1 M1 N1 Q0 T V1 W0 X4 Y0 &C1 &D2\r\nS00:000 S01:000\r\n\r\nOK");
    clickOn(modem().Command1);
    ASSERT_TRUE(reply.isShown());
    EXPECT_TRUE(reply.Label1.caption().contains("ACTIVE PROFILE:\r\nB0 E1"));
    fits();
    const double tallHeight = reply.height(), wideWidth = reply.width();
    // Line spacing comes in pixels and is turned into twips. The answer has five lines, counting
    // the blank one before OK.
    const int lineHeight = QFontMetrics(reply.Label1.widget()->font()).lineSpacing() * 15;
    EXPECT_GE(reply.Label1.height(), 5 * lineHeight); // every line of the answer shows

    doubleClickOn(reply.Label1);
    EXPECT_FALSE(reply.isShown());

    clickOn(modem().Command2); // the reset's short answer: the window comes back and shrinks
    ASSERT_TRUE(reply.isShown());
    EXPECT_EQ(reply.Label1.caption(), "\r\nOK\r\n");
    fits();
    EXPECT_LT(reply.height(), tallHeight);
    EXPECT_LT(reply.width(), wideWidth);

    // Clicked into, the window hands the keyboard to the dial button; a press still drags.
    QApplication::setActiveWindow(&dialer());
    // Focus is first parked on the number box, so finding it on the dial button later proves that
    // the reply window moved it.
    dialer().Text6.setFocus();
    QApplication::setActiveWindow(&reply);
    EXPECT_TRUE(dialer().Abrir.hasFocus());
    const double left = reply.left();
    dragOn(reply.Label1, QPoint(10, 0), QPoint(2, 2));
    EXPECT_EQ(reply.left(), left + 150);
}

// Goes through a full round: change, close, read the file, unload, load again, then go back to the
// defaults.
TEST_F(DialerTest, CloseWritesDialerCfgAndTheNextLoadRestoresIt) {
    clickOn(modem().ctl<Control>("Option3d5"));
    modem().ctl<TextBox>("Text21").setText("ATX");
    clickOn(modem().Check3D5);
    dialer().Text1.setText("Meier, Anna");
    dialer().move(1200, 900);
    clickOn(dialer().Command3D3);
    EXPECT_FALSE(dialer().isShown());
    QStringList items;
    ASSERT_TRUE(plat::sys::SeqFileReader::readAll(work("dialer.cfg"), items));
    // The file holds 46 items. They are counted from 1 and the list from 0, hence the "- 1" in the
    // checks below.
    ASSERT_EQ(items.size(), 46);
    EXPECT_EQ(items[10 - 1], "False");
    EXPECT_EQ(items[36 - 1], "True");
    EXPECT_EQ(items[14 - 1], "True");
    EXPECT_EQ(items[32 - 1], "ATX");
    EXPECT_EQ(items[38 - 1], "Meier, Anna");
    EXPECT_EQ(items[40 - 1], "900");

    // Both windows are unloaded so that their changed controls are gone and later values can come
    // only from a fresh load.
    forms().unload<DIALER>();
    forms().unload<Form10>();
    // A freshly loaded modem window has the designed AT. The saved ATX appears after the next call
    // loads the dialer, which restores the settings of both windows.
    EXPECT_EQ(modem().box("Text21"), "AT");
    dialer();
    EXPECT_EQ(modem().box("Text21"), "ATX");
    EXPECT_TRUE(modem().ctl<OptionButton>("Option3d5").value());
    EXPECT_FALSE(modem().ctl<OptionButton>("Option3D3").value());
    EXPECT_EQ(modem().Check3D5.value(), 1);
    EXPECT_EQ(dialer().top(), 900);

    // The default copy of the program folder undoes the changes and leaves the file alone.
    const QByteArray working = [&] {
        QFile f(work("dialer.cfg"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // QFile::copy does not replace an existing file, so the program folder must not have a
    // dialer.cfg yet.
    QFile::copy(suite::test::fixturesDir() + "/phone/dialer-defaults.cfg", programDir() + "/dialer.cfg");
    clickOn(modem().Command3);
    EXPECT_EQ(modem().box("Text21"), "AT");
    EXPECT_TRUE(modem().ctl<OptionButton>("Option3D3").value());
    EXPECT_EQ(modem().Check3D5.value(), 0);
    QFile f(work("dialer.cfg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte with the copy read before the click, so even a rewrite with other
    // values would show.
    EXPECT_EQ(f.readAll(), working);
}

// A modem command opens the port for itself and closes it afterwards. While a call holds the port,
// the command is refused with a message and nothing is sent.
TEST_F(DialerTest, ExecuteShowsTheAnswerAndIsRefusedWhileTheDialerHoldsThePort) {
    clickOn(modem().Command1);
    EXPECT_EQ(sim.commands().value(0), "AT&V");
    EXPECT_TRUE(forms().get<Form1>().Label1.caption().contains("OK"));
    EXPECT_EQ(status(), "Desligado");
    EXPECT_FALSE(dialer().Comm1.isOpen());

    whileWaiting([this] {
        if (!carries(dialer().Image2))
            return false;
        // The message is answered and the refused click made while the line is still open; the
        // dial button then ends the call, so that the outer click can return.
        dialogs().answerMsgBox(vbOK, "belegt");
        clickOn(modem().Command2);
        clickOn(dialer().Abrir);
        return true;
    });
    clickOn(dialer().Abrir);
    EXPECT_FALSE(sim.commands().contains("ATZ"));
}

// The step waits until the command is out, then moves the clock on by the full time limit, so the
// test need not wait in real time. The port must be closed afterwards.
TEST_F(DialerTest, AnExecuteWithoutAnswerTimesOut) {
    sim.setReply("AT&V", "");
    whileWaiting([this] {
        if (sim.commands().isEmpty())
            return false;
        plat::sys::Clock::advance(Form10::ReplyTimeoutMs);
        return true;
    });
    clickOn(modem().Command1);
    EXPECT_EQ(status(), "Desligado");
    EXPECT_FALSE(dialer().Comm1.isOpen());
}

} // namespace
} // namespace velmora::test
