#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/settings/senha.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/shared/PasswordFile.h"

#include <QFile>
#include <QTest>

namespace orbendal::test {

using namespace plat::forms;
using plat::shared::PasswordFile;

namespace {

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class PasswordTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        makeRows({{"10.03.2026", "Zehnter", "1000000", ""}});
    }
    QString pwd() const { return work(QStringLiteral("Plenvo.pwd")); }
    // The password button with `act` run on the dialog it shows.
    void change(const std::function<void(senha&)>& act) {
        dialogs().onModal(QStringLiteral("senha"), [&](Form& f) { act(static_cast<senha&>(f)); });
        clickOn(hm().senhabutton);
    }
};

// The window's own captions, as the check at start-up and the change mode show them.
QStringList captions(const senha& w) {
    QStringList out;
    for (const Control* c :
         std::initializer_list<const Control*>{&w.Label4, &w.Label5, &w.Label2, &w.Command2, &w.SSCommand2})
        out << c->get(QStringLiteral("Caption")).toString();
    return out;
}

// The button opens the dialog to change the password: no end button, and the stored
// password must be typed before a new one can be saved; the new one is stored hashed.
TEST_F(PasswordTest, ThePasswordButtonChangesAPasswordOnlyAfterTheOldOne) {
    ASSERT_TRUE(PasswordFile(workDir(), QStringLiteral("Plenvo.pwd")).save(QStringLiteral("xy")));
    QStringList atStart;
    dialogs().onModal(QStringLiteral("senha"), [&](Form& f) {
        atStart = captions(static_cast<senha&>(f));
        typeInto(static_cast<senha&>(f).Text2, "xy");
    });
    startPlanner();
    EXPECT_EQ(atStart, QStringList({"Orbendal", "Passwort bitte eingeben", "Passwort:", "Abbrechen",
                                    "Programm Beenden"}));
    moveOver(hm().senhabutton);
    EXPECT_EQ(hm().Panel3D3.caption(), QStringLiteral("Passwort ändern"));
    bool endShown = true, saveBefore = true, saveAfter = false;
    change([&](senha& w) {
        endShown = w.SSCommand2.visible();
        saveBefore = w.Command1.visible();
        EXPECT_FALSE(w.Label1.visible()); // the stored password is never shown
        typeInto(w.Text2, QStringLiteral("xy"));
        saveAfter = w.Command1.visible() && w.Command3.visible();
        retype(w.Text2, QStringLiteral("neu7"));
        clickOn(w.Command1);
    });
    EXPECT_FALSE(endShown);
    EXPECT_FALSE(saveBefore);
    EXPECT_TRUE(saveAfter);
    EXPECT_FALSE(forms().ended());
    EXPECT_FALSE(bytes(pwd()).contains("\"neu7\""));
    const auto content = PasswordFile(workDir(), QStringLiteral("Plenvo.pwd")).read();
    EXPECT_EQ(PasswordFile(workDir(), QStringLiteral("Plenvo.pwd")).check(QStringLiteral("neu7"), content),
              PasswordFile::Check::Right);
}

// "Löschen" asks first; No keeps the file and the dialog, Yes removes it.
TEST_F(PasswordTest, DeletingAsksAndNoKeepsThePassword) {
    ASSERT_TRUE(PasswordFile(workDir(), QStringLiteral("Plenvo.pwd")).save(QStringLiteral("xy")));
    dialogs().onModal(QStringLiteral("senha"), [](Form& f) { typeInto(static_cast<senha&>(f).Text2, "xy"); });
    startPlanner();
    bool shownAfterNo = false;
    change([&](senha& w) {
        typeInto(w.Text2, QStringLiteral("xy"));
        dialogs().answerMsgBox(vbNo, QStringLiteral("Aktuelles Passwort löschen ?"));
        clickOn(w.Command3);
        EXPECT_EQ(dialogs().last().title, QStringLiteral("Apagar senha"));
        shownAfterNo = w.isShown();
        dialogs().answerMsgBox(vbYes, QStringLiteral("Aktuelles Passwort löschen ?"));
        clickOn(w.Command3);
    });
    EXPECT_TRUE(shownAfterNo);
    EXPECT_FALSE(QFile::exists(pwd()));
    EXPECT_FALSE(forms().ended());
}

// Without a password file the dialog asks for a new one.
TEST_F(PasswordTest, WithoutAFileTheButtonMakesANewPassword) {
    startPlanner();
    dialogs().answerMsgBox(vbOK, QStringLiteral("Passwort"));
    change([&](senha& w) {
        typeInto(w.Text2, QStringLiteral("abc"));
        clickOn(w.Command1);
    });
    ASSERT_TRUE(QFile::exists(pwd()));
    EXPECT_FALSE(bytes(pwd()).contains("\"abc\""));
    EXPECT_EQ(dialogs().asked().front().prompt, QStringLiteral("Passwort eingeben !"));
}

// An old clear-text file still opens the planner and is stored hashed from then on.
TEST_F(PasswordTest, AnOldClearTextFileOpensAndIsHashed) {
    QFile clear(pwd());
    ASSERT_TRUE(clear.open(QIODevice::WriteOnly));
    clear.write("\"xy\"\r\n");
    clear.close();
    dialogs().onModal(QStringLiteral("senha"), [](Form& f) { typeInto(static_cast<senha&>(f).Text2, "xy"); });
    EXPECT_EQ(start(), StartupResult::Running);
    EXPECT_FALSE(bytes(pwd()).contains("\"xy\""));
}

} // namespace orbendal::test
