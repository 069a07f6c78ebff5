#include "tests/velmora/settings/VelmoraFixture.h"

#include "platform/shared/PasswordFile.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/DeletedEntryRestore.h"
#include "velmora/settings/AboutBox.h"
#include "velmora/settings/Message.h"
#include "velmora/settings/ProgramSettings.h"
#include "velmora/settings/config.h"
#include "velmora/settings/senha.h"

#include <QFile>

using namespace plat::forms;
using velmora::vm;

namespace {

class VelmoraWindowsTest : public velmora::settings::test::VelmoraFixture {
protected:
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
        w.tecla(47).mouseMove(0, 0, 1, 1);
        EXPECT_EQ(w.infotec.caption(), "Freistelle");
        w.tecla(23).click();
        w.tecla(24).click();
    });
    EXPECT_TRUE(velmora::senha::AskPassword());
    EXPECT_FALSE(app->ended());

    dialogs->onModal("senha", [this](Form& f) {
        auto& w = static_cast<velmora::senha&>(f);
        w.tecla(24).click();
        w.tecla(23).click();
        dialogs->answerMsgBox(vbOK, "Falsches Passwort");
        w.Text2.pressKey(vbKeyReturn);
    });
    EXPECT_FALSE(velmora::senha::AskPassword());
    EXPECT_TRUE(app->ended());
}

TEST_F(VelmoraWindowsTest, NoticeTimeoutStopsTheSearch) {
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
    auto* box = app->peek<velmora::AboutBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isShown());
    EXPECT_EQ(box->uhr.caption(), "10:30:00");
    EXPECT_EQ(box->Datum.caption(), "14.03.2026");
    EXPECT_EQ(box->Label5.width(), 1000);
    EXPECT_EQ(box->Label6.caption(), "Laden...");
    EXPECT_EQ(box->width(), box->Shape2.width());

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
    EXPECT_EQ(app->tickTimers(), 0);
    box.uhr.click();
    for (int tick = 1; tick <= 5; ++tick) {
        app->tickTimers();
        ASSERT_TRUE(app->isLoaded<velmora::AboutBox>()) << tick;
        EXPECT_EQ(box.Label5.width(), 7000 - 1000 * tick);
    }
    app->tickTimers();
    app->doEvents();
    EXPECT_FALSE(app->isLoaded<velmora::AboutBox>());

    velmora::AboutBox::ShowAbout("18");
    app->get<velmora::AboutBox>().Image3.click();
    app->doEvents();
    EXPECT_FALSE(app->isLoaded<velmora::AboutBox>());
}

TEST_F(VelmoraWindowsTest, SettingsWindowOptionsAndPresets) {
    auto& c = app->get<velmora::config>();
    EXPECT_FALSE(c.Check3D9.visible());
    c.SSCheck11.click();
    EXPECT_TRUE(c.Check3D9.visible());
    c.Check3D9.click();
    EXPECT_EQ(c.Check3D9.caption(), "Gittersuch Nachname Vorname");
    c.Check3D9.click();
    EXPECT_EQ(c.Check3D9.caption(), "Gittersuch Schluessel Strasse");
    c.SSCheck11.click();
    EXPECT_FALSE(c.Check3D9.visible());
    EXPECT_EQ(c.Text2.text(), "02132");

    c.Command9.click();
    EXPECT_EQ(vm().Settings[30], QString::number(24 + 256 * 24 + 65536 * 24));
    EXPECT_EQ(c.Label34.backColor(), RGB(178, 178, 178));
    c.Command8.click();
    EXPECT_EQ(vm().Settings[30], QString::number(RGB(192, 192, 192)));
}

TEST_F(VelmoraWindowsTest, CancelledOrMiddleButtonColourChoiceChangesNothing) {
    auto& c = app->get<velmora::config>();
    const auto back = c.Label34.backColor();
    c.Label34.mouseDown(vbMiddleButton, 0, 10, 10);
    dialogs->cancelCommon(CommonDialogKind::Color);
    c.Label34.mouseDown(vbLeftButton, 0, 10, 10);
    EXPECT_EQ(c.Label34.backColor(), back);
    dialogs->answerColor(RGB(1, 2, 3));
    c.Label34.mouseDown(vbRightButton, 0, 10, 10);
    EXPECT_EQ(c.Label34.foreColor(), RGB(1, 2, 3));
    EXPECT_EQ(c.Label34.backColor(), back);
    dialogs->cancelCommon(CommonDialogKind::Open);
    c.Text18.setText("kept.exe");
    c.Text18.dblClick();
    EXPECT_EQ(c.Text18.text(), "kept.exe");
}

TEST_F(VelmoraWindowsTest, SaveUnderABareNameAndRefuseToOverwrite) {
    auto& c = app->get<velmora::config>();
    c.SSCheck4.setValue(vbChecked);
    dialogs->answerSave("eigene.cfg");
    c.Command5.click();
    const QByteArray first = bytes("eigene.cfg");
    EXPECT_EQ(first.count("\r\n"), 196);
    EXPECT_EQ(first.split('\n').at(31), "#TRUE#\r"); // item 32

    c.SSCheck4.setValue(vbUnchecked);
    dialogs->answerSave("eigene.cfg");
    dialogs->answerMsgBox(vbNo, "Bestehende Datei überschreiben eigene.cfg ?");
    c.Command5.click();
    EXPECT_EQ(dialogs->last().buttons, vbYesNo + vbDefaultButton2);
    EXPECT_EQ(bytes("eigene.cfg"), first);

    dialogs->cancelCommon(CommonDialogKind::Save);
    c.Command5.click();
    EXPECT_EQ(bytes("eigene.cfg"), first);
}

TEST_F(VelmoraWindowsTest, LoadingASettingsFileAppliesItAndClosesTheSplash) {
    auto& c = app->get<velmora::config>();
    c.SSCheck7.setValue(vbUnchecked);
    QFile::copy(QStringLiteral(SETTINGS_TEST_DATA "/velmora.cfg"), work("velmora.cfg"));
    dialogs->answerOpen("velmora.cfg");
    c.Command4.click();
    EXPECT_EQ(dialogs->last().state.dialogTitle, QString::fromUtf8("Einstellungsdatei öffnen"));
    EXPECT_EQ(c.SSCheck7.value(), vbChecked);
    EXPECT_EQ(c.Text12.text(), "25");
    EXPECT_EQ(vm().TypeNames[2], QString::fromUtf8("Geschäftlich"));
    app->doEvents();
    EXPECT_FALSE(app->isLoaded<velmora::AboutBox>());
}

TEST_F(VelmoraWindowsTest, EscHidesTheSettingsWindow) {
    auto& c = app->get<velmora::config>();
    c.show();
    c.pressKey(vbKeyEscape);
    EXPECT_FALSE(c.isShown());
    EXPECT_TRUE(app->isLoaded<velmora::config>());
}

TEST_F(VelmoraWindowsTest, RestoreIsRefusedWithoutRecordsetAndSilentWhenReadOnly) {
    vm().ReadOnlyFlag = "1";
    EXPECT_EQ(velmora::RestoreDeletedEntry(), velmora::RestoreResult::ReadOnly);
    vm().ReadOnlyFlag = "0";
    dialogs->answerMsgBox(vbOK, "keine Adressdatenbank");
    EXPECT_EQ(velmora::RestoreDeletedEntry(), velmora::RestoreResult::Refused);
}

TEST_F(VelmoraWindowsTest, ClosingTheStartupPasswordWindowEndsTheProgram) {
    ASSERT_TRUE(plat::shared::PasswordFile(workDir(), "lumet.pwd").save("xy"));
    dialogs->onModal("senha", [](Form& f) {
        static_cast<velmora::senha&>(f).tecla(23).click();
        f.close(); // the window manager's close request (close box, Alt+F4)
    });
    EXPECT_FALSE(velmora::senha::AskPassword());
    EXPECT_TRUE(app->ended());
}
