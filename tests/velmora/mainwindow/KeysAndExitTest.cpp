/*
 * Checks how the main window turns keys into button clicks, what it asks before an open edit is
 * saved or dropped, and what leaving the program does. Most key tests swap the real click handlers
 * for a recorder, so they see which button a key reaches without running its action. Answers to
 * message boxes are queued before the key or click that raises them. The last tests write the
 * history file directly, without closing the window.
 */
#include "tests/velmora/mainwindow/MainWindowFixture.h"

#include "platform/forms/ListBox.h"
#include "platform/system/SeqFileReader.h"
#include "tests/support/UserActions.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/MainWindowExit.h"
#include "velmora/mainwindow/MainWindowKeys.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/selection/replay.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace velmora::test {

using namespace plat::forms;
using suite::test::clickOn;
using suite::test::typeKey;

namespace {

// Adds a click recorder to the main window fixture. The names land in clicks in the order of the
// clicks, so a test can compare a sequence of keys with one list.
class KeysTest : public MainWindowTest {
protected:
    // Replaces the click handlers of these controls with a recorder.
    void record(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const QString name = QString::fromLatin1(n);
            // A key does not click a disabled button, so each recorded control is enabled first.
            ctl(name).setEnabled(true);
            ctl(name).onClick = [this, name] { clicks << name; };
        }
    }
    QStringList clicks;
};

} // namespace

TEST_F(KeysTest, BrowseModeKeysClickTheirButtons) {
    const std::pair<Qt::Key, const char*> cases[] = {
        {Qt::Key_Escape, "Command3D1"},
        {Qt::Key_PageUp, "EinzNachvorne"},
        {Qt::Key_PageDown, "EinznachHinten"},
        {Qt::Key_End, "Command3D15"},
        {Qt::Key_Home, "Command3D16"},
        {Qt::Key_F2, "NeueAdresse"},
        {Qt::Key_F3, "AdresseAendern"},
        {Qt::Key_F5, "Command3D8"},
        {Qt::Key_F6, "NachAdresseSuchen"},
        {Qt::Key_F7, "Command3D3"},
        {Qt::Key_F8, "menuetqconf"},
        {Qt::Key_F9, "menumaladata"},
        {Qt::Key_F10, "menusenha"},
        {Qt::Key_F11, "Command1"},
        {Qt::Key_F12, "menutipo"},
    };
    for (const auto& [key, target] : cases) {
        SCOPED_TRACE(target);
        clicks.clear();
        record({target});
        typeKey(hm(), key, Qt::ShiftModifier); // Shift is ignored
        EXPECT_EQ(clicks, QStringList{QString::fromLatin1(target)});
    }
    clicks.clear();
    // Command1 still has its recorder from the loop, so a click by F11 would show up in the list;
    // it stays empty because the button is disabled.
    ctl("Command1").setEnabled(false);
    typeKey(hm(), Qt::Key_F11);
    typeKey(hm(), Qt::Key_F4); // F4: nothing
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(KeysTest, F10AndThePasswordMenuWithoutAPasswordFileOpenTheNewPasswordForm) {
    hm().show();
    for (const char* via : {"F10", "menusenha"}) {
        SCOPED_TRACE(via);
        dialogs().answerMsgBox(vbOK, QStringLiteral("Erstellen Sie ein neues Passwort !"));
        bool newForm = false;
        dialogs().onModal(QStringLiteral("senha"), [&](Form& f) {
            // Read inside the handler, while the form is open; the visible Command1 is what marks
            // the form for a new password.
            newForm = f.control(QStringLiteral("Command1"))->visible();
            f.hide();
        });
        if (QString::fromLatin1(via) == "F10")
            typeKey(hm(), Qt::Key_F10);
        else
            clickOn(ctl("menusenha"));
        EXPECT_TRUE(newForm);
        // No answer may be left over: this shows that the message box came up on both ways in, the
        // key and the menu.
        EXPECT_EQ(dialogs().pending(), 0);
    }
}

TEST_F(KeysTest, EditModeAsksBeforeSavingOrCancelling) {
    record({"NeueAdresse", "NeueAdresseAbbruch", "AdresseAendern", "AdresseAendernAbbruch", "Command3D3",
            "EinzNachvorne", "Command3D8"});
    // The first argument opens an edit of an existing entry, the second a new entry. Here only a
    // new one is open, so F2 and Escape ask while F3 does nothing.
    markEditOpen(false, true);
    typeKey(hm(), Qt::Key_F3); // F3 without an open edit: nothing
    dialogs().answerMsgBox(vbYes, "Neuen Eintrag speichern ?");
    typeKey(hm(), Qt::Key_F2);
    EXPECT_EQ(dialogs().last().title, "Neuen Eintrag speichern");
    EXPECT_EQ(dialogs().last().prompt, "Neuen Eintrag speichern ?\r" + QString(12, ' ') + "\r");
    EXPECT_EQ(dialogs().last().buttons, vbYesNo + vbCritical);
    dialogs().answerMsgBox(vbNo, "Neuen Eintrag abbrechen ?");
    typeKey(hm(), Qt::Key_Escape);
    typeKey(hm(), Qt::Key_PageUp);
    typeKey(hm(), Qt::Key_F5);
    typeKey(hm(), Qt::Key_F7);
    // Of the five keys since the first question, F2 answered with Yes and F7 click their buttons.
    // Escape answered with No, PageUp and F5 leave no trace, although the last two have recorders.
    EXPECT_EQ(clicks, QStringList({"NeueAdresse", "Command3D3"}));

    clicks.clear();
    markEditOpen(true, false);
    typeKey(hm(), Qt::Key_F2); // F2 without a new entry: nothing
    dialogs().answerMsgBox(vbYes, "Bearbeitung abbrechen ?");
    typeKey(hm(), Qt::Key_Escape);
    EXPECT_EQ(clicks, QStringList({"AdresseAendernAbbruch"}));
}

TEST_F(KeysTest, HelpTexts) {
    const QString browse = MainWindowKeys::browseHelp(false);
    EXPECT_TRUE(browse.startsWith("Tastaturbelegung\r \rF2 = Neuer Eintrag \r"));
    EXPECT_TRUE(browse.contains("\rF5 = Serienbriefliste\r"));
    EXPECT_TRUE(browse.endsWith("F12 = Typ benennen\r"));
    // The argument changes what the text says about F9, which then dials a number; F1 below shows
    // the variant for false.
    EXPECT_TRUE(MainWindowKeys::browseHelp(true).contains("\rF9 = Nummer wählen \r"));
    EXPECT_EQ(
        MainWindowKeys::editHelp(false, true),
        " \r Tastaturbelegung\r \r Esc = Abbrechen \r F3 = Änderungen übernehmen\r F7 = Nummer wählen\r");
    dialogs().answerMsgBox(vbOK, "Tastaturbelegung");
    typeKey(hm(), Qt::Key_F1);
    EXPECT_EQ(dialogs().last().prompt, browse);
}

TEST_F(KeysTest, ExitButtonInEditModeAnsweredNoKeepsTheEntry) {
    record({"AdresseAendernAbbruch"});
    markEditOpen(true, false);
    // The exit button asks about the open edit first, and No ends the matter: the cancel button is
    // not clicked.
    dialogs().answerMsgBox(vbNo, "Editierung des Eintrags abbrechen ?");
    clickOn(ctl("Command3D1"));
    EXPECT_EQ(dialogs().last().title, "Programm beenden ?");
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(KeysTest, ClosingTheWindowDuringAnEditAsksFirst) {
    int sessions = 0;
    auto& services = MainWindowServices::current();
    // Counting through this hook shows whether the exit got as far as the session counter without
    // touching a stored one.
    services.IncrementSessionCounter = [&] { ++sessions; };
    record({"AdresseAendernAbbruch"});
    markEditOpen(true, false);
    hm().show();
    dialogs().answerMsgBox(vbNo, "Editierung des Eintrags abbrechen ?");
    suite::test::closeByFrame(hm());
    EXPECT_TRUE(hm().isShown());
    EXPECT_FALSE(forms().ended());
    // After No the close is refused as a whole: the window stays, the program runs on and no
    // session is counted. Yes cancels the edit first, then counts exactly one session and ends the
    // program.
    EXPECT_EQ(sessions, 0);
    dialogs().answerMsgBox(vbYes, "Editierung des Eintrags abbrechen ?");
    suite::test::closeByFrame(hm());
    EXPECT_EQ(clicks, QStringList({"AdresseAendernAbbruch"}));
    EXPECT_EQ(sessions, 1);
    EXPECT_TRUE(forms().ended());
    // The hook refers to the local counter, so it has to go before the test returns. The checks
    // above are EXPECT ones, which let a failing test still reach this line.
    services.IncrementSessionCounter = nullptr;
}

TEST_F(KeysTest, HistoryFileHoldsTheListThenTheDateLine) {
    auto& list = forms().get<replay>().Schnelleauswahlliste;
    list.clear();
    list.addItem("Adler");
    list.setItemData(0, 7);
    list.addItem("Zander");
    list.setItemData(1, 12);
    ASSERT_TRUE(MainWindowExit::WriteLastUserFile());
    QFile f(work("lastuser.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The names are not written. Each list line leaves its item data, 7 and 12, on a line of its
    // own, followed by a quoted D and the quoted date and time, all ending in CR LF.
    EXPECT_EQ(f.readAll(), QByteArray("7\r\n12\r\n\"D\"\r\n\"03-14-2026 10:30:00\"\r\n"));
}

TEST_F(KeysTest, HistoryFileFailureIsReported) {
    // The folder does not exist, so the file cannot be opened. The first call reports that by
    // false and an error text, the second by a message box naming the file.
    vm().WorkDir = work("missing/folder");
    QString error;
    EXPECT_FALSE(MainWindowExit::WriteLastUserFile(&error));
    EXPECT_FALSE(error.isEmpty());
    dialogs().answerMsgBox(vbOK, "lastuser.dat");
    MainWindowExit::WriteLastUserFileOrReport();
}

} // namespace velmora::test
