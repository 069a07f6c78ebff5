#include "tests/velmora/mainwindow/MainWindowFixture.h"

#include "platform/forms/ListBox.h"
#include "platform/system/SeqFileReader.h"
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

namespace {

class KeysTest : public MainWindowTest {
protected:
    // Replaces the click handlers of these controls with a recorder.
    void record(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const QString name = QString::fromLatin1(n);
            ctl(name).setEnabled(true);
            ctl(name).onClick = [this, name] { clicks << name; };
        }
    }
    QStringList clicks;
};

} // namespace

TEST_F(KeysTest, BrowseModeKeysClickTheirButtons) {
    const std::pair<int, const char*> cases[] = {
        {vbKeyEscape, "Command3D1"},     {vbKeyPageUp, "EinzNachvorne"}, {vbKeyPageDown, "EinznachHinten"},
        {vbKeyEnd, "Command3D15"},       {vbKeyHome, "Command3D16"},     {vbKeyF1 + 1, "NeueAdresse"},
        {vbKeyF1 + 2, "AdresseAendern"}, {vbKeyF1 + 4, "Command3D8"},    {vbKeyF1 + 5, "NachAdresseSuchen"},
        {vbKeyF1 + 6, "Command3D3"},     {vbKeyF1 + 7, "menuetqconf"},   {vbKeyF1 + 8, "menumaladata"},
        {vbKeyF1 + 9, "menusenha"},      {vbKeyF1 + 10, "Command1"},     {vbKeyF1 + 11, "menutipo"},
    };
    for (const auto& [key, target] : cases) {
        SCOPED_TRACE(target);
        clicks.clear();
        record({target});
        hm().keyDown(key, vbShiftMask); // Shift is ignored
        EXPECT_EQ(clicks, QStringList{QString::fromLatin1(target)});
    }
    clicks.clear();
    ctl("Command1").setEnabled(false);
    hm().keyDown(vbKeyF1 + 10);
    hm().keyDown(vbKeyF1 + 3); // F4: nothing
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(KeysTest, F10AndThePasswordMenuWithoutAPasswordFileOpenTheNewPasswordForm) {
    hm().show();
    for (const char* via : {"F10", "menusenha"}) {
        SCOPED_TRACE(via);
        dialogs().answerMsgBox(vbOK, QStringLiteral("Erstellen Sie ein neues Passwort !"));
        bool newForm = false;
        dialogs().onModal(QStringLiteral("senha"), [&](Form& f) {
            newForm = f.control(QStringLiteral("Command1"))->visible();
            f.hide();
        });
        if (QString::fromLatin1(via) == "F10")
            QTest::keyClick(&hm(), Qt::Key_F10);
        else
            ctl("menusenha").click();
        EXPECT_TRUE(newForm);
        EXPECT_EQ(dialogs().pending(), 0);
    }
}

TEST_F(KeysTest, EditModeAsksBeforeSavingOrCancelling) {
    record({"NeueAdresse", "NeueAdresseAbbruch", "AdresseAendern", "AdresseAendernAbbruch", "Command3D3",
            "EinzNachvorne", "Command3D8"});
    markEditOpen(false, true);
    hm().keyDown(vbKeyF1 + 2); // F3 without an open edit: nothing
    dialogs().answerMsgBox(vbYes, "Neuen Eintrag speichern ?");
    hm().keyDown(vbKeyF1 + 1);
    EXPECT_EQ(dialogs().last().title, "Neuen Eintrag speichern");
    EXPECT_EQ(dialogs().last().prompt, "Neuen Eintrag speichern ?\r" + QString(12, ' ') + "\r");
    EXPECT_EQ(dialogs().last().buttons, vbYesNo + vbCritical);
    dialogs().answerMsgBox(vbNo, "Neuen Eintrag abbrechen ?");
    hm().keyDown(vbKeyEscape);
    hm().keyDown(vbKeyPageUp);
    hm().keyDown(vbKeyF1 + 4);
    hm().keyDown(vbKeyF1 + 6);
    EXPECT_EQ(clicks, QStringList({"NeueAdresse", "Command3D3"}));

    clicks.clear();
    markEditOpen(true, false);
    hm().keyDown(vbKeyF1 + 1); // F2 without a new entry: nothing
    dialogs().answerMsgBox(vbYes, "Bearbeitung abbrechen ?");
    hm().keyDown(vbKeyEscape);
    EXPECT_EQ(clicks, QStringList({"AdresseAendernAbbruch"}));
}

TEST_F(KeysTest, HelpTexts) {
    const QString browse = MainWindowKeys::browseHelp(false);
    EXPECT_TRUE(browse.startsWith("Tastaturbelegung\r \rF2 = Neuer Eintrag \r"));
    EXPECT_TRUE(browse.contains("\rF5 = Serienbriefliste\r"));
    EXPECT_TRUE(browse.endsWith("F12 = Typ benennen\r"));
    EXPECT_TRUE(MainWindowKeys::browseHelp(true).contains("\rF9 = Nummer wählen \r"));
    EXPECT_EQ(
        MainWindowKeys::editHelp(false, true),
        " \r Tastaturbelegung\r \r Esc = Abbrechen \r F3 = Änderungen übernehmen\r F7 = Nummer wählen\r");
    dialogs().answerMsgBox(vbOK, "Tastaturbelegung");
    hm().keyDown(vbKeyF1);
    EXPECT_EQ(dialogs().last().prompt, browse);
}

TEST_F(KeysTest, ExitButtonInEditModeAnsweredNoKeepsTheEntry) {
    record({"AdresseAendernAbbruch"});
    markEditOpen(true, false);
    dialogs().answerMsgBox(vbNo, "Editierung des Eintrags abbrechen ?");
    ctl("Command3D1").click();
    EXPECT_EQ(dialogs().last().title, "Programm beenden ?");
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(KeysTest, ClosingTheWindowDuringAnEditAsksFirst) {
    int sessions = 0;
    auto& services = MainWindowServices::current();
    services.IncrementSessionCounter = [&] { ++sessions; };
    record({"AdresseAendernAbbruch"});
    markEditOpen(true, false);
    dialogs().answerMsgBox(vbNo, "Editierung des Eintrags abbrechen ?");
    EXPECT_FALSE(hm().userClose());
    EXPECT_FALSE(forms().ended());
    EXPECT_EQ(sessions, 0);
    dialogs().answerMsgBox(vbYes, "Editierung des Eintrags abbrechen ?");
    EXPECT_TRUE(hm().userClose());
    EXPECT_EQ(clicks, QStringList({"AdresseAendernAbbruch"}));
    EXPECT_EQ(sessions, 1);
    EXPECT_TRUE(forms().ended());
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
    EXPECT_EQ(f.readAll(), QByteArray("7\r\n12\r\n\"D\"\r\n\"03-14-2026 10:30:00\"\r\n"));
}

TEST_F(KeysTest, HistoryFileFailureIsReported) {
    vm().WorkDir = work("missing/folder");
    QString error;
    EXPECT_FALSE(MainWindowExit::WriteLastUserFile(&error));
    EXPECT_FALSE(error.isEmpty());
    dialogs().answerMsgBox(vbOK, "lastuser.dat");
    MainWindowExit::WriteLastUserFileOrReport();
}

} // namespace velmora::test
