/*
 * Operates the password, notice, splash, about and settings windows with simulated clicks and
 * keys, and checks captions, colours, saved files and whether a window is shown or still loaded.
 * Answers to message boxes, file and colour dialogs and modal windows are queued on dialogs before
 * the action that needs them. The timers are advanced by tickTimers, and where a window closes
 * with a delay the test calls doEvents before it looks again. Program-wide flags are set through
 * vm(), which the windows read and change as well.
 */
#include "tests/velmora/settings/VelmoraFixture.h"

#include "platform/shared/PasswordFile.h"
#include "tests/support/UserActions.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/DeletedEntryRestore.h"
#include "velmora/settings/AboutBox.h"
#include "velmora/settings/Message.h"
#include "velmora/settings/ProgramSettings.h"
#include "velmora/settings/config.h"
#include "velmora/settings/senha.h"

#include <QFile>

using namespace plat::forms;
using suite::test::clickOn;
using suite::test::doubleClickOn;
using suite::test::moveOver;
using suite::test::typeKey;
using velmora::vm;

namespace {

class VelmoraWindowsTest : public velmora::settings::test::VelmoraFixture {
protected:
    // An unreadable file gives empty bytes, so a comparison with earlier content also fails if the
    // file has disappeared.
    QByteArray bytes(const QString& name) const {
        QFile f(work(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(VelmoraWindowsTest, StartupPasswordPassesOrEndsTheProgram) {
    ASSERT_TRUE(plat::shared::PasswordFile(workDir(), "lumet.pwd").save("xy"));
    dialogs->onModal("senha", [](Form& f) {
        auto& w = static_cast<velmora::senha&>(f);
        EXPECT_EQ(w.Label4.caption(), "Velmora");
        moveOver(w.tecla(47));
        EXPECT_EQ(w.infotec.caption(), "Freistelle");
        // Keys 23 and 24 enter x and y, the saved password. No Return follows: the complete
        // password is enough to close the window.
        clickOn(w.tecla(23));
        clickOn(w.tecla(24));
    });
    EXPECT_TRUE(velmora::senha::AskPassword());
    EXPECT_FALSE(app->ended());

    dialogs->onModal("senha", [this](Form& f) {
        auto& w = static_cast<velmora::senha&>(f);
        // The same two keys in reverse order enter yx, so the test fails the check on the order
        // and not on the letters.
        clickOn(w.tecla(24));
        clickOn(w.tecla(23));
        // The answer is queued here, ahead of the Return that triggers the check and with it the
        // message.
        dialogs->answerMsgBox(vbOK, "Falsches Passwort");
        typeKey(w.Text2, Qt::Key_Return);
    });
    EXPECT_FALSE(velmora::senha::AskPassword());
    EXPECT_TRUE(app->ended());
}

TEST_F(VelmoraWindowsTest, NoticeTimeoutStopsTheSearch) {
    // Starting from 1 makes the 0 at the end proof that the timeout has reset the flag.
    vm().SearchStopFlag = 1;
    auto& m = app->get<velmora::Message>();
    m.Timer1.setInterval(2000);
    m.show();
    app->tickTimers();
    EXPECT_FALSE(app->isLoaded<velmora::Message>());
    EXPECT_EQ(vm().SearchStopFlag, 0);
}

TEST_F(VelmoraWindowsTest, SplashComesUpWithTheTimeAndShowsProgress) {
    velmora::AboutBox::Progress(1000, "Laden...");
    // The test does not create the box itself; the null check shows that Progress has brought it
    // up.
    auto* box = app->peek<velmora::AboutBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isShown());
    // The expected time and date are constants, so this holds only while the fixture runs on a
    // fixed clock.
    EXPECT_EQ(box->uhr.caption(), "10:30:00");
    EXPECT_EQ(box->Datum.caption(), "14.03.2026");
    EXPECT_EQ(box->Label5.width(), 1000);
    EXPECT_EQ(box->Label6.caption(), "Laden...");
    EXPECT_EQ(box->width(), box->Shape2.width());

    // The last argument picks the colour of Label7, read-only for true and writable for false.
    // Both calls update the box that is already up, which is why the pointer stays usable.
    velmora::AboutBox::ShowSplash("velmora.mdb", workDir(), "Adressenstamm", true);
    EXPECT_EQ(box->Label7.foreColor(), velmora::AboutBox::kReadOnlyColor);
    velmora::AboutBox::ShowSplash("velmora.mdb", workDir(), "Adressenstamm", false);
    EXPECT_EQ(box->Label7.foreColor(), velmora::AboutBox::kWritableColor);
    EXPECT_EQ(box->Label9.caption(), "Adressenstamm");
    EXPECT_FALSE(box->Label12.visible());
}

TEST_F(VelmoraWindowsTest, AboutBoxCountsDownAfterAClickOnTheTime) {
    vm().IniSection = "Databases";
    vm().IniFileName = "VELMORA.INI";
    velmora::AboutBox::ShowAbout("17");
    auto& box = app->get<velmora::AboutBox>();
    EXPECT_EQ(box.Label4.caption(), "17");
    EXPECT_TRUE(box.Label12.visible());
    EXPECT_EQ(box.Label7.caption(), "nicht registriert");
    // No timer runs until the time is clicked, so the box would stay open by itself.
    EXPECT_EQ(app->tickTimers(), 0);
    clickOn(box.uhr);
    // The bar loses 1000 per tick: 6000 after the first and 2000 after the fifth, with the window
    // still loaded. The sixth tick closes it.
    for (int tick = 1; tick <= 5; ++tick) {
        app->tickTimers();
        ASSERT_TRUE(app->isLoaded<velmora::AboutBox>()) << tick;
        EXPECT_EQ(box.Label5.width(), 7000 - 1000 * tick);
    }
    app->tickTimers();
    app->doEvents();
    EXPECT_FALSE(app->isLoaded<velmora::AboutBox>());

    velmora::AboutBox::ShowAbout("18");
    // The window is fetched anew, because box refers to the one that was unloaded above.
    clickOn(app->get<velmora::AboutBox>().Image3);
    app->doEvents();
    EXPECT_FALSE(app->isLoaded<velmora::AboutBox>());
}

TEST_F(VelmoraWindowsTest, SettingsWindowOptionsAndPresets) {
    auto& c = app->get<velmora::config>();
    EXPECT_FALSE(c.Check3D9.visible());
    // This option shows and hides Check3D9, and each click on Check3D9 switches its caption
    // between two search modes.
    clickOn(c.SSCheck11);
    EXPECT_TRUE(c.Check3D9.visible());
    clickOn(c.Check3D9);
    EXPECT_EQ(c.Check3D9.caption(), "Gittersuch Nachname Vorname");
    clickOn(c.Check3D9);
    EXPECT_EQ(c.Check3D9.caption(), "Gittersuch Schluessel Strasse");
    clickOn(c.SSCheck11);
    EXPECT_FALSE(c.Check3D9.visible());
    EXPECT_EQ(c.Text2.text(), "02132");

    clickOn(c.Command9);
    // A colour is stored as one decimal number, red + 256 * green + 65536 * blue. For 24 in each
    // part this is 24 + 6144 + 1572864 = 1579032, the same as RGB(24, 24, 24).
    EXPECT_EQ(vm().Settings[30], QString::number(24 + 256 * 24 + 65536 * 24));
    EXPECT_EQ(c.Label34.backColor(), RGB(178, 178, 178));
    clickOn(c.Command8);
    EXPECT_EQ(vm().Settings[30], QString::number(RGB(192, 192, 192)));
}

TEST_F(VelmoraWindowsTest, CancelledOrMiddleButtonColourChoiceChangesNothing) {
    auto& c = app->get<velmora::config>();
    const auto back = c.Label34.backColor();
    // No answer is queued for this click, since the middle button must not open a colour dialog.
    clickOn(c.Label34, Qt::MiddleButton);
    dialogs->cancelCommon(CommonDialogKind::Color);
    clickOn(c.Label34);
    EXPECT_EQ(c.Label34.backColor(), back);
    dialogs->answerColor(RGB(1, 2, 3));
    // The right button sets the text colour and the left one the background, so the background
    // must still have its first value afterwards.
    clickOn(c.Label34, Qt::RightButton);
    EXPECT_EQ(c.Label34.foreColor(), RGB(1, 2, 3));
    EXPECT_EQ(c.Label34.backColor(), back);
    dialogs->cancelCommon(CommonDialogKind::Open);
    c.Text18.setText("kept.exe");
    doubleClickOn(c.Text18);
    EXPECT_EQ(c.Text18.text(), "kept.exe");
}

TEST_F(VelmoraWindowsTest, SaveUnderABareNameAndRefuseToOverwrite) {
    auto& c = app->get<velmora::config>();
    c.SSCheck4.setValue(vbChecked);
    dialogs->answerSave("eigene.cfg");
    clickOn(c.Command5);
    const QByteArray first = bytes("eigene.cfg");
    // One line end for each of the 196 items.
    EXPECT_EQ(first.count("\r\n"), 196);
    EXPECT_EQ(first.split('\n').at(31), "#TRUE#\r"); // item 32

    // The option is changed first, so an overwrite despite the No would alter item 32 and be
    // noticed.
    c.SSCheck4.setValue(vbUnchecked);
    dialogs->answerSave("eigene.cfg");
    dialogs->answerMsgBox(vbNo, "Bestehende Datei überschreiben eigene.cfg ?");
    clickOn(c.Command5);
    // The second button is the default, so a hasty Return answers No and keeps the file.
    EXPECT_EQ(dialogs->last().buttons, vbYesNo + vbDefaultButton2);
    EXPECT_EQ(bytes("eigene.cfg"), first);

    dialogs->cancelCommon(CommonDialogKind::Save);
    clickOn(c.Command5);
    EXPECT_EQ(bytes("eigene.cfg"), first);
}

TEST_F(VelmoraWindowsTest, LoadingASettingsFileAppliesItAndClosesTheSplash) {
    auto& c = app->get<velmora::config>();
    // The box is unchecked beforehand, so the checked state further down must come from the loaded
    // file.
    c.SSCheck7.setValue(vbUnchecked);
    QFile::copy(QStringLiteral(SETTINGS_TEST_DATA "/velmora.cfg"), work("velmora.cfg"));
    dialogs->answerOpen("velmora.cfg");
    clickOn(c.Command4);
    EXPECT_EQ(dialogs->last().state.dialogTitle, QString::fromUtf8("Einstellungsdatei öffnen"));
    EXPECT_EQ(c.SSCheck7.value(), vbChecked);
    EXPECT_EQ(c.Text12.text(), "25");
    EXPECT_EQ(vm().TypeNames[1], QString::fromUtf8("Geschäftlich"));
    app->doEvents();
    EXPECT_FALSE(app->isLoaded<velmora::AboutBox>());
}

TEST_F(VelmoraWindowsTest, EscHidesTheSettingsWindow) {
    auto& c = app->get<velmora::config>();
    c.show();
    typeKey(c, Qt::Key_Escape);
    EXPECT_FALSE(c.isShown());
    // Unlike the about box, this window is only hidden and stays loaded.
    EXPECT_TRUE(app->isLoaded<velmora::config>());
}

TEST_F(VelmoraWindowsTest, RestoreIsRefusedWithoutRecordsetAndSilentWhenReadOnly) {
    vm().ReadOnlyFlag = "1";
    // The read-only check comes before the one for an open database: both conditions hold here,
    // and no message box is queued. With the flag back at 0, the missing database is reported.
    EXPECT_EQ(velmora::RestoreDeletedEntry(), velmora::RestoreResult::ReadOnly);
    vm().ReadOnlyFlag = "0";
    dialogs->answerMsgBox(vbOK, "keine Adressdatenbank");
    EXPECT_EQ(velmora::RestoreDeletedEntry(), velmora::RestoreResult::Refused);
}

TEST_F(VelmoraWindowsTest, ClosingTheStartupPasswordWindowEndsTheProgram) {
    ASSERT_TRUE(plat::shared::PasswordFile(workDir(), "lumet.pwd").save("xy"));
    dialogs->onModal("senha", [](Form& f) {
        // Only the x of xy is entered, so the window closes on an incomplete password, which
        // counts as a failed one.
        clickOn(static_cast<velmora::senha&>(f).tecla(23));
        f.close(); // the window manager's close request (close box, Alt+F4)
    });
    EXPECT_FALSE(velmora::senha::AskPassword());
    EXPECT_TRUE(app->ended());
}
