/*
 * Runs the password window as a user would, by clicking its on-screen keys, and judges it by its
 * controls, the dialogs it raises, the file it leaves and whether the program ended. TestSenha
 * answers the window's questions from state(), so a test sets mode, folder and sounds there before
 * it first calls window(). Mode 0 asks for the stored password, and mode 1 lets it be changed or
 * deleted. Expected messages are queued before the step that raises them, since an unexpected one
 * fails the test.
 */
#include "tests/platform/shared/FormsFixture.h"

#include "platform/shared/PasswordWindow.h"
#include "platform/system/Sound.h"

#include <QDir>
#include <QFile>

using namespace plat::forms;
using plat::shared::PasswordFile;
using plat::shared::PasswordWindow;
using suite::test::clickOn;
using suite::test::moveOver;
using suite::test::typeKey;

namespace {

// The planner's values, to show that the window takes what the program gives.
struct TestState {
    QString workDir;
    int mode = 0;
    bool sounds = false;
};
// One static object, since the window is created by the registry and cannot be handed values by
// the test. It outlives each test, so SetUp() resets it.
TestState& state() {
    static TestState s;
    return s;
}

class TestSenha : public PasswordWindow {
public:
    TestSenha()
        : PasswordWindow({.fileName = "Plenvo.pwd",
                          .spaceHint = "Leerstelle",
                          .programName = "Orbendal",
                          .prompt = "Passwort bitte eingeben",
                          .boxCaption = "Passwort:",
                          .cancelCaption = "Abbrechen",
                          .endCaption = "Programm Beenden"}) {}

protected:
    QString workDir() const override { return state().workDir; }
    int dialogMode() const override { return state().mode; }
    bool soundsOn() const override { return state().sounds; }
};

// Key indexes: letters a..z are 0..25, digits 1..9 are 48..56, 0 is 57.
int key(QChar c) {
    // For example, c gives 2.
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        return c.unicode() - 'a';
    // Needs its own branch: the formula below would give 47 for 0, which is the space bar.
    if (c == QLatin1Char('0'))
        return 57;
    // 1 gives 48 and 9 gives 56. Other characters must not be passed: a capital A would come out
    // as 64, the quotation mark's key.
    return 48 + (c.unicode() - '1');
}

class PasswordWindowTest : public plat::shared::test::FormsFixture {
protected:
    FormRegistry windows() const override { return FormRegistry().add<TestSenha>(QStringLiteral("senha")); }
    void SetUp() override {
        FormsFixture::SetUp();
        state() = {workDir(), 0, false};
    }
    TestSenha& window() { return app->get<TestSenha>(); }
    // Clicks one on-screen key per character, so the window sees a change of text after each one.
    // The text may hold just a to z and digits.
    void typeKeys(const QString& text) {
        for (QChar c : text)
            clickOn(window().tecla(key(c)));
    }
    PasswordFile file() const { return PasswordFile(workDir(), "Plenvo.pwd"); }
    void writeClear(const QByteArray& bytes) const {
        QFile f(work("Plenvo.pwd"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytes() const {
        QFile f(work("Plenvo.pwd"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(PasswordWindowTest, CheckModeOpensOnlyWithTheRightPassword) {
    ASSERT_TRUE(file().save("ab12"));
    auto& w = window();
    w.show();
    EXPECT_EQ(w.Label3.caption(), workDir());
    EXPECT_EQ(w.Label4.caption(), "Orbendal");
    typeKeys("ab13"); // full length, wrong: nothing until confirmed
    EXPECT_TRUE(w.isShown());
    EXPECT_FALSE(w.passed());
    // Backspace leaves ab1, and the 2 completes ab12. The window checks at each change, so it
    // opens without Enter.
    clickOn(w.SSCommand1);
    typeKeys("2");
    EXPECT_TRUE(w.passed());
    EXPECT_FALSE(w.isShown());
    EXPECT_FALSE(app->ended());
    EXPECT_EQ(w.Text2.passwordChar(), "*");
    EXPECT_FALSE(w.Label1.visible());
}

// Confirming with Enter makes a single wrong entry final, whereas typing alone leaves room for
// correction.
TEST_F(PasswordWindowTest, WrongPasswordConfirmedWithEnterEndsTheProgram) {
    ASSERT_TRUE(file().save("ab12"));
    auto& w = window();
    w.show();
    typeKeys("ab21");
    dialogs->answerMsgBox(vbOK, "Falsches Passwort - Programm wird beendet !");
    typeKey(w.Text2, Qt::Key_Return);
    EXPECT_TRUE(app->ended());
}

TEST_F(PasswordWindowTest, OldClearTextFileOpensAndIsStoredHashed) {
    writeClear("\"geheim\"\r\n");
    auto& w = window();
    w.show();
    // Each change is a try, so g, ge, geh, gehe and gehei are five wrong ones before the sixth
    // passes. kMaxWrongTries has to stay above five for this.
    typeKeys("geheim");
    EXPECT_TRUE(w.passed());
    EXPECT_FALSE(bytes().contains("geheim"));
    // Also proves that the file still exists, which the check before it would not notice.
    EXPECT_EQ(file().check("geheim", file().read()), PasswordFile::Check::Right);
}

TEST_F(PasswordWindowTest, UnreadableFileOffersOnlyTheEnd) {
    // A folder under the file's name makes opening it fail even for a user whom file permissions
    // do not stop.
    ASSERT_TRUE(QDir().mkpath(work("Plenvo.pwd")));
    dialogs->answerMsgBox(vbOK, "kann nicht gelesen werden");
    auto& w = window();
    w.show();
    EXPECT_FALSE(w.Text2.enabled());
    EXPECT_FALSE(w.Command1.visible());
    EXPECT_FALSE(w.Command2.visible());
    EXPECT_TRUE(w.SSCommand2.visible());
    w.Text2.setText(QString()); // even an empty entry, as an empty file would allow
    clickOn(w.tecla(0));
    EXPECT_FALSE(w.passed());
    clickOn(w.SSCommand2);
    EXPECT_TRUE(app->ended());
}

TEST_F(PasswordWindowTest, ChangeModeWithoutFileCreatesAHashedPasswordAndRefusesAQuote) {
    state().mode = 1;
    dialogs->answerMsgBox(vbOK, "Erstellen Sie ein neues Passwort !");
    auto& w = window();
    w.show();
    EXPECT_TRUE(w.Command1.visible());
    EXPECT_TRUE(w.Command2.visible());
    // Command3 deletes the password, and there is none yet.
    EXPECT_FALSE(w.Command3.visible());

    clickOn(w.Command1); // empty box: nothing
    EXPECT_TRUE(app->isLoaded<TestSenha>());

    typeKeys("geheim");
    // Key 64 gives an apostrophe without caps and the quotation mark with it.
    w.setCapsLock(true);
    clickOn(w.tecla(64)); // the quotation mark
    EXPECT_EQ(w.Text2.text(), "geheim\"");
    dialogs->answerMsgBox(vbOK, "Anführungszeichen");
    clickOn(w.Command1);
    EXPECT_TRUE(app->isLoaded<TestSenha>());
    // The refused entry must not leave a file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(work("Plenvo.pwd")));

    // Takes the quotation mark back, so the same window now saves plain geheim and closes.
    clickOn(w.SSCommand1);
    clickOn(w.Command1);
    EXPECT_FALSE(app->isLoaded<TestSenha>());
    // Six letters: a salted hash holds them by chance practically never.
    EXPECT_FALSE(bytes().contains("geheim"));
    EXPECT_EQ(file().check("geheim", file().read()), PasswordFile::Check::Right);
}

TEST_F(PasswordWindowTest, FailedSaveIsReportedAndTheWindowStays) {
    state().mode = 1;
    // The window's folder does not exist: reading finds no password, hence the first message, and
    // saving has nowhere to write.
    state().workDir = work("gone/away");
    dialogs->answerMsgBox(vbOK, "Erstellen Sie ein neues Passwort !");
    auto& w = window();
    w.show();
    typeKeys("neu");
    dialogs->answerMsgBox(vbOK, "konnte nicht gespeichert werden");
    clickOn(w.Command1);
    // After a failed save the user must still have the window and its button, or the new password
    // would be lost without a further try.
    EXPECT_TRUE(app->isLoaded<TestSenha>());
    EXPECT_TRUE(w.Command1.visible());
}

TEST_F(PasswordWindowTest, ChangeModeUnlocksWithoutShowingTheStoredPasswordAndDeletes) {
    ASSERT_TRUE(file().save("abc"));
    state().mode = 1;
    auto& w = window();
    w.SSCommand2.setVisible(false);
    w.show();
    // Change mode with a stored password starts locked; the button to save appears once the old
    // password has been typed.
    EXPECT_FALSE(w.Command1.visible());
    typeKeys("abd");
    EXPECT_FALSE(w.Command1.visible());
    clickOn(w.SSCommand1);
    typeKeys("c");
    EXPECT_TRUE(w.Command1.visible());
    EXPECT_TRUE(w.Command3.visible());
    // Holds if the label is hidden or empty, so either way the stored password is not on show.
    EXPECT_FALSE(w.Label1.visible() && !w.Label1.caption().isEmpty());

    dialogs->answerMsgBox(vbNo, "Wollen Sie das Passwort löschen ?");
    clickOn(w.Command3);
    EXPECT_TRUE(QFile::exists(work("Plenvo.pwd")));
    EXPECT_TRUE(app->isLoaded<TestSenha>());
    // The second button, No, is the default, so a hasty Enter does not delete the password.
    EXPECT_EQ(dialogs->last().buttons, vbYesNo + vbDefaultButton2);

    dialogs->answerMsgBox(vbYes, "Wollen Sie das Passwort löschen ?");
    clickOn(w.Command3);
    EXPECT_FALSE(QFile::exists(work("Plenvo.pwd")));
    EXPECT_FALSE(app->isLoaded<TestSenha>());
}

TEST_F(PasswordWindowTest, KeyboardTypesItsCaptionsAndFollowsCapsLock) {
    // None of the entries below equals zzzz, so the window stays locked and open throughout.
    ASSERT_TRUE(file().save("zzzz"));
    state().sounds = true;
    // An empty file is enough, because the fixture records sounds instead of playing them.
    QFile sound(work("senha.wav"));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.close();
    auto& w = window();
    w.show();
    EXPECT_EQ(w.tecla(48).caption(), "1");
    typeKey(w.Text2, Qt::Key_CapsLock); // on the real keyboard
    EXPECT_EQ(w.tecla(48).caption(), "!");
    // Caps changes the 1 into ! but leaves the 7, so both digits are checked.
    EXPECT_EQ(w.tecla(54).caption(), "7");
    EXPECT_EQ(w.tecla(26).caption(), "<");
    clickOn(w.tecla(54));
    clickOn(w.tecla(0));
    EXPECT_EQ(w.Text2.text(), "7A");
    w.Text2.setSelStart(0); // a key still appends at the end
    clickOn(w.tecla(47));
    EXPECT_EQ(w.Text2.text(), "7A ");
    EXPECT_EQ(w.Text2.selStart(), 3);
    // One sound for each of the three keys clicked so far; the Caps Lock typed on the real
    // keyboard adds none.
    const auto played = plat::sys::Sound::recorded().size();
    EXPECT_EQ(played, 3);
    EXPECT_TRUE(plat::sys::Sound::recorded().first().endsWith("senha.wav"));
    w.Text2.setText(QString());
    clickOn(w.SSCommand1); // backspace on an empty box changes nothing
    // The backspace key sounds even with nothing to remove, while setText() is silent, which makes
    // four.
    EXPECT_EQ(plat::sys::Sound::recorded().size(), played + 1);

    moveOver(w.tecla(47));
    // The text comes from the spaceHint that TestSenha passes to the window.
    EXPECT_EQ(w.infotec.caption(), "Leerstelle");
    moveOver(w.tecla(26));
    EXPECT_EQ(w.infotec.caption(), "<");
    typeKey(w.Text2, Qt::Key_CapsLock);
    moveOver(w.tecla(26));
    EXPECT_EQ(w.infotec.caption(), "Komma");
    moveOver(w.SSCommand1);
    EXPECT_EQ(w.infotec.caption(), "Voltar");
    w.Command3.setVisible(true); // as the change form shows it
    moveOver(w.Command3);
    EXPECT_EQ(w.infotec.caption(), QString::fromUtf8("Aktuelles Passwort löschen"));
    // A control without a hint clears the line, so the last key's hint does not linger.
    moveOver(w.Label5);
    EXPECT_EQ(w.infotec.caption(), "");
}

namespace {

enum class StoredPassword { Hash, Unreadable, None };
struct CloseCase {
    const char* name;
    int mode;
    StoredPassword file;
    // Whether closing the window must also end the program; the window itself is unloaded in each
    // case.
    bool ends;
};
// Joins the window fixture with the parameter, so the test body has both file() and GetParam().
class PasswordCloseTest : public PasswordWindowTest, public ::testing::WithParamInterface<CloseCase> {};

} // namespace

TEST_P(PasswordCloseTest, ClosingTheLockFromOutsideNeverLeadsOn) {
    const CloseCase& c = GetParam();
    state().mode = c.mode;
    if (c.file == StoredPassword::Hash) {
        ASSERT_TRUE(file().save("ab12"));
    }
    if (c.file == StoredPassword::Unreadable) {
        ASSERT_TRUE(QDir().mkpath(work("Plenvo.pwd")));
        dialogs->answerMsgBox(vbOK, "kann nicht gelesen werden");
    }
    if (c.file == StoredPassword::None)
        dialogs->answerMsgBox(vbOK, "Erstellen Sie ein neues Passwort !");
    auto& w = window();
    w.show();
    // Falls one character short of ab12, so the stored password is still unproven when the window
    // closes.
    typeKeys("ab1");
    w.close(); // the window manager's close request (close box, Alt+F4)
    EXPECT_FALSE(app->isLoaded<TestSenha>());
    EXPECT_EQ(app->ended(), c.ends);
}

// The lambda makes each case's name part of the test's name, where GoogleTest allows letters,
// digits and underscores but no blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordCloseTest,
    ::testing::Values(CloseCase{"CheckModeWithAPassword", 0, StoredPassword::Hash, true},
                      CloseCase{"CheckModeWithAnUnreadableFile", 0, StoredPassword::Unreadable, true},
                      // No password to guard: closing is the new-password state's Cancel.
                      CloseCase{"CheckModeWithoutPassword", 0, StoredPassword::None, false},
                      CloseCase{"ChangeMode", 1, StoredPassword::Hash, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PasswordWindowTest, EveryChangeIsATryAndTooManyWrongOnesEndTheLock) {
    ASSERT_TRUE(file().save("ab12"));
    auto& w = window();
    w.show();
    // Typing and taking back, never pressing Enter: each text is checked once.
    for (int tries = 1; tries < PasswordWindow::kMaxWrongTries; ++tries) {
        // Alternates between x and an empty box, neither of which is ab12. With a limit of 5 this
        // would make four wrong tries: x, empty, x, empty.
        if (w.Text2.text().isEmpty())
            typeKeys("x");
        else
            clickOn(w.SSCommand1);
    }
    EXPECT_TRUE(app->isLoaded<TestSenha>());
    EXPECT_FALSE(app->ended());
    dialogs->answerMsgBox(vbOK, "Falsches Passwort - Programm wird beendet !");
    // Whether the box holds x or nothing by now, the text becomes wrong once more and reaches the
    // limit without Enter.
    typeKeys("a");
    EXPECT_FALSE(app->isLoaded<TestSenha>());
    EXPECT_TRUE(app->ended());
}
