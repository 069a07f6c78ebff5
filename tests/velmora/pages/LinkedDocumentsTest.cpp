/*
 * Clicks through the main window's linked documents, sound and video and compares the starts and
 * player commands that ProgramStarter and MediaPlayer recorded with the ones expected. SetUp
 * switches both recorders on once the base fixture stands; a test then loads entries, queues the
 * answers for the dialogs to come, clicks, and reads the recorders, captions or the stored
 * extensions. Answers have to be queued before the click that raises their dialog. The
 * parameterised suite at the end changes or holds the address file from outside the window and
 * checks which path is opened.
 */
#include "tests/velmora/pages/PagesFixture.h"

#include "platform/forms/ScriptedDialogs.h"
#include "platform/media/MediaPlayer.h"
#include "platform/system/ProgramStarter.h"
#include "platform/system/WinIni.h"
#include "tests/support/HeldElsewhere.h"
#include "velmora/settings/Message.h"

#include <QFile>
#include <optional>
#include <sqlite3.h>

namespace velmora::test {

using namespace plat::forms;
using plat::media::MediaPlayer;
using plat::sys::ProgramStarter;
using plat::sys::WinIni;
using Start = ProgramStarter::Start;

class LinkedDocumentsTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        ProgramStarter::startRecording();
        MediaPlayer::startRecording();
        // Colours are stored as decimal text, white as 16777215. The tests expect the same white
        // and black again as the back colours of a box left and of the box clicked last.
        vm().Settings[90] = QString::number(RGB(255, 255, 255));
        vm().Settings[91] = QString::number(RGB(0, 0, 0));
    }
    void TearDown() override {
        // Reverse order of SetUp: the recorders stop while the base fixture still stands.
        MediaPlayer::stopRecording();
        ProgramStarter::stopRecording();
        PagesTest::TearDown();
    }
    // Loads one entry with three documents. The boxes from 4 on stay empty, and several tests use
    // them as the empty case; the blank in the third path is needed too.
    void openDocuments() {
        openAddresses(
            {{{"PROG1", "/daten/brief.txt"}, {"PROG2", "/daten/plan.odt"}, {"PROG3", "/daten/c d.txt"}}});
        clickOn(hm().Command3D2); // the panel of the linked documents
        ASSERT_TRUE(hm().Conexted.visible());
    }
    // Looks the button up by its indexed name, such as "init(3)". The result is dereferenced
    // unchecked, so the name has to exist.
    Control& init(int k) { return *hm().control(QStringLiteral("init(%1)").arg(k)); }
    Control& main(const char* name) { return *hm().control(QString::fromLatin1(name)); }
    QString caption(const char* label) { return main(label).get(QStringLiteral("Caption")).toString(); }
};

TEST_F(LinkedDocumentsTest, DocumentsOpenWithTheirProgramAsOneArgument) {
    // Only txt gets a program, so the odt in box 2 takes the way of an unregistered type.
    ASSERT_TRUE(WinIni::registerProgram(QStringLiteral("txt"), QStringLiteral("/usr/bin/editor")));
    openDocuments();

    clickOn(init(3)); // a path with a blank stays one argument
    EXPECT_EQ(ProgramStarter::recorded().back(), (Start{"/usr/bin/editor", {"/daten/c d.txt"}}));
    EXPECT_EQ(caption("progLabel2"), "/usr/bin/editor");
    EXPECT_EQ(caption("progLabel4"), "/usr/bin/editor /daten/c d.txt");
    EXPECT_EQ(hm().prog(3).backColor(), RGB(0, 0, 0));
    EXPECT_EQ(hm().prog(3).foreColor(), RGB(0, 255, 255));

    clickOn(init(2)); // nothing registered: the desktop opens it, it is never run itself
    EXPECT_EQ(ProgramStarter::recorded().back(),
              (Start{ProgramStarter::desktopOpener(), {"/daten/plan.odt"}}));
    // The caption is program, blank, path. With no program registered only the blank and the path
    // remain.
    EXPECT_EQ(caption("progLabel4"), " /daten/plan.odt");
    // Choosing box 2 gives box 3 its ordinary white back.
    EXPECT_EQ(hm().prog(3).backColor(), RGB(255, 255, 255));

    // The count is compared because the last recorded start would look the same whether or not the
    // click added nothing.
    const auto started = ProgramStarter::recorded().size();
    clickOn(init(4)); // an empty box: highlighted, labels emptied, nothing started
    EXPECT_EQ(ProgramStarter::recorded().size(), started);
    EXPECT_EQ(caption("progLabel4"), QString());

    moveOver(init(1));
    EXPECT_EQ(status(), "Verknüpfung aktivieren: /daten/brief.txt");
    clickOn(main("SSCommand13"));
    EXPECT_EQ(ProgramStarter::recorded().back(), (Start{ProgramStarter::desktopOpener(), {"/daten"}}));
}

TEST_F(LinkedDocumentsTest, RegisteringWritesTheTypeOnlyWhenThereIsOne) {
    openDocuments();
    // This click selects the box that the registering button works on; its path and number then
    // appear in the message.
    clickOn(init(2));
    dialogs().answerMsgBox(vbOK, QStringLiteral("Zu verknüpfende Datei /daten/plan.odt 2"));
    dialogs().answerOpen(QStringLiteral("/usr/bin/viewer"));
    clickOn(main("AssociarComOP"));
    // The key is the extension without its point; the value is the program, a blank and the
    // extension again after "^.".
    EXPECT_EQ(WinIni::value(QStringLiteral("Extensions"), QStringLiteral("odt")), "/usr/bin/viewer ^.odt");
    EXPECT_EQ(caption("progname"), "/usr/bin/viewer");

    // A cancelled choice and an empty box write nothing.
    dialogs().answerMsgBox(vbOK).cancelCommon(CommonDialogKind::Open);
    clickOn(init(1));
    clickOn(main("AssociarComOP"));
    clickOn(init(5));
    // An empty path leaves the blanks on both sides of it, hence two before the 5. No file dialog
    // is answered here because none is expected.
    dialogs().answerMsgBox(vbOK, QStringLiteral("Zu verknüpfende Datei  5"));
    clickOn(main("AssociarComOP"));
    EXPECT_EQ(WinIni::value(QStringLiteral("Extensions"), QStringLiteral("txt")), QString());
}

TEST_F(LinkedDocumentsTest, PlayTakesTheBoxAfterThePositionAndWrapsAfterTwenty) {
    openDocuments();
    clickOn(main("Command7")); // the first Play plays box 1
    EXPECT_TRUE(MediaPlayer::recorded().contains("Open /daten/brief.txt"));
    // "Play" has to be the last command, so the file was opened before it.
    EXPECT_EQ(MediaPlayer::recorded().back(), "Play");
    EXPECT_TRUE(hm().Picture2.visible());
    moveOver(main("Command7"));
    EXPECT_EQ(status(), "Dateinummer  2 abspielen");

    clickOn(main("Command8"));
    EXPECT_FALSE(hm().Picture2.visible());
    EXPECT_EQ(MediaPlayer::recorded().back(), "Stop");

    clickOn(init(3)); // Play after init(3) takes box 4, which is empty: nothing opens
    // Starts a new list: the "Open" of box 1 recorded above would otherwise spoil the check that
    // nothing opens.
    MediaPlayer::startRecording();
    clickOn(main("Command7"));
    // The entries are joined because contains on a list compares whole entries, and an "Open"
    // entry also carries its path.
    EXPECT_FALSE(MediaPlayer::recorded().join(' ').contains("Open"));
    // The empty box is highlighted all the same, so the position moves on even when nothing is
    // played.
    EXPECT_EQ(hm().prog(4).backColor(), RGB(0, 0, 0));

    doubleClickOn(hm().prog(2)); // outside an edit a double click plays that box
    EXPECT_TRUE(MediaPlayer::recorded().contains("Open /daten/plan.odt"));

    // From position 20 the first Play has no document to open; the second one starts again with
    // box 1.
    clickOn(init(20));
    MediaPlayer::startRecording();
    clickOn(main("Command7"));
    EXPECT_FALSE(MediaPlayer::recorded().join(' ').contains("Open"));
    clickOn(main("Command7"));
    EXPECT_TRUE(MediaPlayer::recorded().contains("Open /daten/brief.txt"));
}

TEST_F(LinkedDocumentsTest, DuringAnEditAChosenPathIsCutToItsColumn) {
    openDocuments();
    startEdit();
    // 7 + 300 = 307 characters, of which the box may keep 255: the folder and 248 times x.
    const QString tooLong = QStringLiteral("/daten/") + QString(300, QLatin1Char('x'));
    dialogs().answerCommon(CommonDialogKind::Open, [&](CommonDialogState& s) {
        EXPECT_EQ(s.filterIndex, 9); // "Alle Dateien" whatever the type
        EXPECT_EQ(s.initDir, "/daten");
        s.fileName = tooLong;
        return true;
    });
    clickOn(init(2)); // during an edit the button chooses
    EXPECT_EQ(hm().prog(2).text(), tooLong.left(255));
    auto& notice = forms().get<Message>();
    EXPECT_EQ(notice.label1.caption(), "Dieses Feld verfügt über maximal  255 Zeichen");
    EXPECT_EQ(notice.label1.foreColor(), RGB(255, 0, 0));
    // The click on init(2) would have started the document outside an edit.
    EXPECT_TRUE(ProgramStarter::recorded().isEmpty());

    // A double click during an edit asks for a file as the button does, instead of playing;
    // cancelling keeps the old path.
    dialogs().cancelCommon(CommonDialogKind::Open);
    doubleClickOn(hm().prog(1));
    EXPECT_EQ(hm().prog(1).text(), "/daten/brief.txt");
}

TEST_F(LinkedDocumentsTest, SoundAndVideoPlayWithTheirProgramAndAreChosenDuringAnEdit) {
    ASSERT_TRUE(WinIni::registerProgram(QStringLiteral("wav"), QStringLiteral("/usr/bin/player")));
    // Has to be ticked before the entry is loaded, since showing the entry is what plays the
    // sound.
    tick("SSCheck3", true); // the entry's sound plays when it is shown
    openAddresses(
        {{{"Nachname", "Meier"}, {"Firma", "Klang AG"}, {"Som", "/klang/a.wav"}, {"Video", "/film/b.mpeg"}}});
    EXPECT_EQ(ProgramStarter::recorded().back(), (Start{"/usr/bin/player", {"/klang/a.wav"}}));
    EXPECT_EQ(caption("Soundlabel4"), "/usr/bin/player /klang/a.wav");

    clickOn(hm().SSCommand6);
    // No program is registered for mpeg, so the desktop's opener gets the film.
    EXPECT_EQ(ProgramStarter::recorded().back(), (Start{ProgramStarter::desktopOpener(), {"/film/b.mpeg"}}));

    // Drops the two starts above, so that the empty list at the end speaks for the edit alone.
    ProgramStarter::clearRecorded();
    startEdit();
    dialogs().answerCommon(CommonDialogKind::Open, [](CommonDialogState& s) {
        EXPECT_EQ(s.filterIndex, 3); // .mpeg
        EXPECT_EQ(s.dialogTitle, "Videodatei hinzufügen");
        s.fileName = QStringLiteral("/film/neu.avi");
        return true;
    });
    clickOn(hm().SSCommand6);
    EXPECT_EQ(hm().Text10.text(), "/film/neu.avi");
    EXPECT_TRUE(main("SSCommand9").visible());

    // "No" keeps the sound; the next click asks again, and only "Yes" empties the box and hides
    // the button.
    dialogs().answerMsgBox(vbNo, QStringLiteral("Audioeintrag von "));
    clickOn(main("SSCommand8"));
    EXPECT_EQ(hm().Text9.text(), "/klang/a.wav");
    dialogs().answerMsgBox(vbYes, QStringLiteral("/klang/a.wav entfernen ?"));
    clickOn(main("SSCommand8"));
    EXPECT_EQ(hm().Text9.text(), QString());
    EXPECT_FALSE(main("SSCommand8").visible());
    EXPECT_TRUE(ProgramStarter::recorded().isEmpty()); // nothing plays during the edit
}

// A document, sound, video or picture of the entry shown is opened as the file holds it now:
// another program changed its path since it was shown, or holds the file (then nothing opens
// and that is said).
struct OpenedNow {
    // The name of the control to click, the column rewritten in the file, and whether the file is
    // held for writing during the click.
    const char* gesture;
    const char* column;
    bool held;
};

class OpensTheEntryAsTheFileHoldsItNow : public LinkedDocumentsTest,
                                         public ::testing::WithParamInterface<OpenedNow> {};

TEST_P(OpensTheEntryAsTheFileHoldsItNow, NeverThePathTheBoxesShowed) {
    const OpenedNow c = GetParam();
    // The paths shown begin with /alt and the one written later with /neu, so the started argument
    // tells which of them was used.
    openAddresses({{{"Nachname", "Meier"},
                    {"PROG1", "/alt/brief.txt"},
                    {"Som", "/alt/a.wav"},
                    {"Video", "/alt/b.mpeg"},
                    {"imagem", "/alt/c.bmp"}}});
    clickOn(hm().Command3D2); // the panel of the linked documents
    ProgramStarter::clearRecorded();

    const QString path = vm().AddressDb.path();
    const QString now = QStringLiteral("/neu/") + QString::fromLatin1(c.column);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // The file's indexes are made beside the window after its open: the other program waits
    // for that as it waits for any writer.
    sqlite3_busy_timeout(db, 5000);
    // Without a WHERE the update reaches every row, which here is the single entry. For PROG1 the
    // new path is /neu/PROG1.
    const QByteArray sql = QStringLiteral("UPDATE Adressenstamm SET %1 = '%2'").arg(c.column, now).toUtf8();
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Filled only in the held cases. It comes after this test's own connection is closed, so that
    // connection cannot stand in the holder's way.
    std::optional<suite::test::HeldElsewhere> holder;
    if (c.held) {
        holder.emplace(path, suite::test::HeldElsewhere::How::Writing);
        // If the file were not really held, the check that nothing opens would prove nothing, so
        // the test ends here with the holder's own message.
        ASSERT_TRUE(holder->holds()) << holder->said().toStdString();
        dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm benutzt"));
    }
    clickOn(main(c.gesture));
    if (holder)
        holder->release();

    // No answer may be left over: in the held cases this proves that the message was really shown.
    EXPECT_EQ(dialogs().pending(), 0);
    if (c.held) {
        EXPECT_TRUE(ProgramStarter::recorded().isEmpty());
    } else {
        ASSERT_FALSE(ProgramStarter::recorded().isEmpty());
        EXPECT_EQ(ProgramStarter::recorded().back().arguments, QStringList{now});
    }
}

INSTANTIATE_TEST_SUITE_P(LinkedDocumentsTest, OpensTheEntryAsTheFileHoldsItNow,
                         ::testing::Values(OpenedNow{"init(1)", "PROG1", false},
                                           OpenedNow{"SSCommand4", "Som", false},
                                           OpenedNow{"SSCommand6", "Video", false},
                                           OpenedNow{"init(1)", "PROG1", true},
                                           OpenedNow{"SSCommand6", "Video", true}),
                         [](const ::testing::TestParamInfo<OpenedNow>& info) {
                             // Two columns occur twice, and test names must be unique:
                             // PROG1Changed and PROG1Held.
                             return std::string(info.param.column) + (info.param.held ? "Held" : "Changed");
                         });

} // namespace velmora::test
