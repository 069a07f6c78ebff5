// Every program started as a user starts it, a process of its own with its own settings
// and program folders, and left by each of its ways out by a user who clicks and types
// (ScriptedUser.cpp, loaded into the program). The program must end by itself with status
// 0, with nothing from a sanitizer, having written what that way out writes.
#include "platform/db/Database.h"
#include "platform/shared/SessionCounter.h"
#include "tests/support/AddressDatabase.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

namespace {

// A started program is given this long to take the steps and end (a sanitized build
// starts slowly); it ends in seconds.
constexpr int kEndWithinMs = 240000;

// The folders of one start: settings (XDG_CONFIG_HOME), program folder and working folder
// (XDG_DATA_HOME), and the user's home with a place for backup copies.
struct Home {
    QTemporaryDir dir;
    QString path() const { return dir.path(); }
    QString work(const QString& name = {}) const {
        return dir.path() + "/data/velmora" + (name.isEmpty() ? QString() : "/" + name);
    }
    QString backup() const { return dir.path() + "/Sicherungen"; }
};

bool writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

struct Way {
    const char* name;
    const char* program; // path of the built program
    // The user's steps (see ScriptedUser.cpp); %backup is the place for backup copies.
    const char* steps;
    std::function<void(const Home&)> prepare;
    // What this way out leaves behind, so a program that ends early does not pass.
    std::function<void(const Home&)> check;
};

void nothing(const Home&) {}

// A password file in the working folder: the start asks for it first.
std::function<void(const Home&)> password(const char* file) {
    return [file](const Home& h) { ASSERT_TRUE(writeFile(h.work(file), "\"Geheim\"\r\n")); };
}

// The address book counted the finished run; it counts only runs that really ended.
std::function<void(const Home&)> sessionCount(double count) {
    return [count](const Home& h) { EXPECT_EQ(plat::shared::SessionCounter::read(h.work()), count); };
}

std::function<void(const Home&)> written(std::initializer_list<const char*> files) {
    std::vector<std::string> names(files.begin(), files.end());
    return [names](const Home& h) {
        for (const std::string& name : names) {
            const QString path =
                QString::fromStdString(name).replace("%work", h.work()).replace("%backup", h.backup());
            EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString() << " was not written";
        }
    };
}

std::function<void(const Home&)> both(std::function<void(const Home&)> a,
                                      std::function<void(const Home&)> b) {
    return [a, b](const Home& h) {
        a(h);
        b(h);
    };
}

// Text typed into an edit that a way out dropped is in no file of the working folder.
std::function<void(const Home&)> notStored(const char* typed) {
    return [typed](const Home& h) {
        for (const QFileInfo& file : QDir(h.work()).entryInfoList(QDir::Files)) {
            QFile f(file.filePath());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.filePath().toStdString();
            EXPECT_FALSE(f.readAll().contains(typed)) << file.fileName().toStdString();
        }
    };
}

// The copy tool opens its source at the start: an address database where it looks first.
void copySource(const Home& h) {
    suite::test::AddressTable table;
    table.table = QStringLiteral("adressenstamm");
    ASSERT_TRUE(suite::test::makeAddressDb(h.work("Sombrel.mdb"), {{{"Nachname", "Berg"}}}, table));
}

// The address book's file with one entry, and what its last name reads when the program has
// ended: an entry open for input and cancelled on the way out stores nothing.
void oneEntry(const Home& h) {
    ASSERT_TRUE(
        suite::test::makeAddressDb(h.work("velmora.mdb"), {{{"Nachname", "Abel"}, {"Typ", "1000000"}}}));
}

std::function<void(const Home&)> lastName(const char* name) {
    return [name](const Home& h) {
        const auto rows = suite::test::readRows(h.work("velmora.mdb"), QStringLiteral("Adressenstamm"),
                                                plat::db::OpenMode::ExclusiveReadOnly);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value("Nachname").toString(), QString::fromLatin1(name));
    };
}

// The planner's sounds switched on (Plenvo.CFG item 106) and its exit click in the working
// folder, half a second of silence: the end comes while the sound plays, where a desktop
// has an audio device.
void exitSound(const Home& h) {
    QByteArray cfg;
    for (int n = 1; n <= 106; ++n)
        cfg += n == 106 ? "True\r\n" : "\"\"\r\n";
    ASSERT_TRUE(writeFile(h.work("Plenvo.CFG"), cfg));
    const quint32 samples = 22050, bytes = samples * 2;
    QByteArray wav("RIFF");
    const auto le32 = [&wav](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav += char((v >> (8 * i)) & 0xFF);
    };
    const auto le16 = [&wav](quint16 v) {
        wav += char(v & 0xFF);
        wav += char(v >> 8);
    };
    le32(36 + bytes);
    wav += "WAVEfmt ";
    le32(16);
    le16(1);         // PCM
    le16(1);         // mono
    le32(44100);     // samples a second
    le32(44100 * 2); // bytes a second
    le16(2);         // bytes a sample
    le16(16);        // bits a sample
    wav += "data";
    le32(bytes);
    wav += QByteArray(int(bytes), '\0');
    ASSERT_TRUE(writeFile(h.work("mapaexit.wav"), wav));
}

// The planner's shown day opened for editing and its title typed over, not saved.
#define DAY_EDIT_STEPS                                                                                       \
    "click Hauptmaske.AdresseAendern\n"                                                                      \
    "type Hauptmaske.Feld(1) Ungespeichert42\n"

// The backup window's place and folder typed in, the copy started, the closing notice
// confirmed.
#define BACKUP_STEPS                                                                                         \
    "type Form5.Text3 %backup\n"                                                                             \
    "type Form5.Text2 Kopie\n"                                                                               \
    "click Form5.Command3D1\n"                                                                               \
    "click Message.Command1\n"

// The address book's shown entry opened for a change, its quick-search question passed, a new
// last name typed.
#define ENTRY_EDIT_STEPS                                                                                     \
    "click Hauptmaske.AdresseAendern\n"                                                                      \
    "click Form2.SSCommand2\n"                                                                               \
    "type Hauptmaske.feld(4) Neu\n"

// Each way out with an entry open: No keeps the program and the typed text (the entry is then
// saved, and the way taken again); Yes cancels the entry and ends.
#define NO_THEN_SAVED(way) ENTRY_EDIT_STEPS way "\nanswer No\nclick Hauptmaske.AdresseAendern\n" way "\n"
#define YES(way) ENTRY_EDIT_STEPS way "\nanswer Yes\n"

// clang-format off
const Way kWays[] = {
    // The window system turns the close box and Alt+F4 into the same close request.
    {"velmora_close_box", VELMORA_EXE, "close Hauptmaske", nothing, sessionCount(2)},
    {"velmora_end_with_backup", VELMORA_EXE, "click Hauptmaske.Command3D1\n" BACKUP_STEPS, nothing,
     both(sessionCount(2), written({"%backup/Kopie/velmora.mdb", "%work/velmora.cfg"}))},
    {"velmora_end_at_once", VELMORA_EXE, "click Hauptmaske.SSCommand1", nothing,
     both(sessionCount(2), written({"%work/velmora.cfg", "%work/standart.den"}))},
    {"velmora_close_box_no_keeps_the_entry", VELMORA_EXE, NO_THEN_SAVED("close Hauptmaske"), oneEntry, lastName("Neu")},
    {"velmora_close_box_yes_drops_the_entry", VELMORA_EXE, YES("close Hauptmaske"), oneEntry, lastName("Abel")},
    {"velmora_end_with_backup_no_keeps_the_entry", VELMORA_EXE, NO_THEN_SAVED("click Hauptmaske.Command3D1") BACKUP_STEPS, oneEntry, lastName("Neu")},
    {"velmora_end_with_backup_yes_drops_the_entry", VELMORA_EXE, YES("click Hauptmaske.Command3D1") BACKUP_STEPS, oneEntry, lastName("Abel")},
    {"velmora_end_at_once_no_keeps_the_entry", VELMORA_EXE, NO_THEN_SAVED("click Hauptmaske.SSCommand1"), oneEntry, lastName("Neu")},
    {"velmora_end_at_once_yes_drops_the_entry", VELMORA_EXE, YES("click Hauptmaske.SSCommand1"), oneEntry, lastName("Abel")},
    {"velmora_password_end_button", VELMORA_EXE, "click senha.SSCommand2", password("lumet.pwd"), sessionCount(1)},
    {"velmora_password_close_box", VELMORA_EXE, "close senha", password("lumet.pwd"), sessionCount(1)},
    {"velmora_password_wrong", VELMORA_EXE, "type senha.Text2 falsch\nkey senha Return\nanswer Ok",
     password("lumet.pwd"), sessionCount(1)},
    {"orbendal_close_box", ORBENDAL_EXE, "close Hauptmaske", nothing, nothing},
    {"orbendal_end_with_backup", ORBENDAL_EXE, "click Hauptmaske.Command3D1\n" BACKUP_STEPS, nothing,
     written({"%backup/Kopie/Plenvo.mdb", "%work/Plenvo.CFG"})},
    {"orbendal_end_at_once", ORBENDAL_EXE, "click Hauptmaske.SSCommand1", nothing, written({"%work/Plenvo.CFG"})},
    // An open edit: the way out asks first; No keeps the planner running, Yes drops the edit.
    {"orbendal_end_at_once_with_an_edit", ORBENDAL_EXE,
     DAY_EDIT_STEPS "click Hauptmaske.SSCommand1\nanswer No\nclick Hauptmaske.SSCommand1\nanswer Yes", nothing,
     both(written({"%work/Plenvo.CFG"}), notStored("Ungespeichert42"))},
    {"orbendal_chooser_with_an_edit", ORBENDAL_EXE,
     DAY_EDIT_STEPS "click Hauptmaske.menubotao(1)\nclick Styles.dbselectButton\n"
                "click dbselect.Command1\nanswer No\nclick dbselect.Command1\nanswer Yes",
     nothing, notStored("Ungespeichert42")},
    {"orbendal_end_with_a_sound", ORBENDAL_EXE, "click Hauptmaske.SSCommand1", exitSound, written({"%work/Plenvo.CFG"})},
    {"orbendal_password_end_button", ORBENDAL_EXE, "click senha.SSCommand2", password("Plenvo.pwd"), nothing},
    {"orbendal_password_close_box", ORBENDAL_EXE, "close senha", password("Plenvo.pwd"), nothing},
    {"transvik_end_button", TRANSVIK_EXE, "click copiarfrm.Command1", copySource, nothing},
    {"transvik_close_box", TRANSVIK_EXE, "close copiarfrm", copySource, nothing},
    {"fennick_end_button", FENNICK_EXE, "click fDataForm.Command3D2", nothing, written({"%work/fennara.cfg"})},
    {"fennick_close_box", FENNICK_EXE, "close fDataForm", nothing, written({"%work/fennara.cfg"})},
    {"zifra7_end_button", ZIFRA7_EXE, "click Calculator.Command3D5", nothing, written({"%work/zifra7.cfg"})},
    {"zifra7_end_key", ZIFRA7_EXE, "key Calculator End", nothing, nothing},
    {"zifra7_close_box", ZIFRA7_EXE, "close Calculator", nothing, nothing},
};
// clang-format on

// A failing case is named by its way out.
void PrintTo(const Way& way, std::ostream* os) {
    *os << way.name;
}

class ProgramExitTest : public ::testing::TestWithParam<Way> {};

TEST_P(ProgramExitTest, EndsCleanly) {
    const Way& way = GetParam();
    Home home;
    ASSERT_TRUE(home.dir.isValid());
    QDir().mkpath(home.work());
    QDir().mkpath(home.backup());
    way.prepare(home);
    if (HasFatalFailure())
        return;

    const QString steps = QString::fromUtf8(way.steps).replace("%backup", home.backup());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LD_PRELOAD", SCRIPTED_USER_LIB);
    env.insert("SUITE_USER_STEPS", steps);
    // The loaded user comes before the sanitizer's runtime in the library order.
    const QString asan = env.value("ASAN_OPTIONS");
    env.insert("ASAN_OPTIONS", (asan.isEmpty() ? QString() : asan + ":") + "verify_asan_link_order=0");

    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QString::fromUtf8(way.program), {});
    ASSERT_TRUE(program.waitForStarted()) << way.program;
    const bool ended = program.waitForFinished(kEndWithinMs);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    const QString output = QString::fromLocal8Bit(program.readAll());
    SCOPED_TRACE("the program wrote:\n" + output.toStdString());

    ASSERT_TRUE(ended) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "crashed";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(output.contains("Sanitizer") || output.contains("runtime error"));
    const int stepCount = int(steps.split(u'\n', Qt::SkipEmptyParts).size());
    EXPECT_TRUE(output.contains(QStringLiteral("user: step %1:").arg(stepCount)))
        << "not every step was taken";
    way.check(home);
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramExitTest, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
