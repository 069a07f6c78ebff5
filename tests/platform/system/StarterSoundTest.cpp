/*
 * Checks what would be started or played by having ProgramStarter and Sound record the calls
 * instead of carrying them out. The fixture turns recording on before each test and off after it;
 * a test that needs real behaviour stops it early. A recorded start is a program with a separate
 * list of arguments.
 */
#include "platform/system/ProgramStarter.h"
#include "platform/system/Sound.h"
#include "platform/system/WinIni.h"
#include "tests/support/TestBase.h"

#include <QFile>

using namespace plat::sys;

class StarterSoundTest : public suite::test::TestBase {
protected:
    void SetUp() override {
        TestBase::SetUp();
        ProgramStarter::startRecording();
        Sound::startRecording();
    }
    void TearDown() override {
        ProgramStarter::stopRecording();
        Sound::stopRecording();
        TestBase::TearDown();
    }
    using Start = ProgramStarter::Start;
};

TEST_F(StarterSoundTest, ArgumentsStayApartAndNothingGoesThroughAShell) {
    const QString tricky = "Brief; rm -rf ~ $(echo x) \"a b\".txt";
    // Backslashes in the program path become slashes, but the argument passes unchanged as one
    // item. The two refused calls below leave no entry.
    ASSERT_TRUE(ProgramStarter::startProgram("C:\\Programme\\zifra7", {tricky}));
    ASSERT_TRUE(ProgramStarter::openUrl("https://example.org/?a=1&b=2"));
    ASSERT_TRUE(ProgramStarter::openFolder(workDir()));
    EXPECT_FALSE(ProgramStarter::startProgram("  "));
    EXPECT_FALSE(ProgramStarter::openUrl(""));
    const QString opener = ProgramStarter::desktopOpener();
    EXPECT_EQ(ProgramStarter::recorded(), QList<Start>({{"C:/Programme/zifra7", {tricky}},
                                                        {opener, {"https://example.org/?a=1&b=2"}},
                                                        {opener, {workDir()}}}));
}

TEST_F(StarterSoundTest, DocumentsOpenWithTheRegisteredProgramElseTheDesktopDefault) {
    ASSERT_TRUE(WinIni::registerProgram("txt", "/usr/bin/gedit"));
    ASSERT_TRUE(ProgramStarter::openDocument(work("Angebot.txt")));
    ASSERT_TRUE(ProgramStarter::openDocument(work("Bild 1.png")));
    EXPECT_EQ(ProgramStarter::recorded(),
              QList<Start>({{"/usr/bin/gedit", {work("Angebot.txt")}},
                            {ProgramStarter::desktopOpener(), {work("Bild 1.png")}}}));

    // Recording begins anew with an empty list, and starts now report failure though they are
    // still recorded, hence the size of 1.
    ProgramStarter::startRecording(false);
    EXPECT_FALSE(ProgramStarter::openDocument(work("Angebot.txt")));
    EXPECT_EQ(ProgramStarter::recorded().size(), 1);
}

TEST_F(StarterSoundTest, RealStartOfAMissingProgramFails) {
    ProgramStarter::stopRecording();
    EXPECT_FALSE(ProgramStarter::startProgram(work("no-such-program")));
}

TEST_F(StarterSoundTest, SoundsAreRecordedAndMissingFilesBeep) {
    QFile wav(work("senha.wav"));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    wav.close();
    // The missing gota.wav is recorded and followed by a beep; the second beep is the explicit
    // call.
    Sound::play(workDir() + "\\senha.wav");
    Sound::play(work("gota.wav"));
    Sound::beep();
    EXPECT_EQ(Sound::recorded(), QStringList({workDir() + "/senha.wav", work("gota.wav"), "beep", "beep"}));
    // From here on playing is really attempted. Nothing is compared: the test passes if the calls
    // return.
    Sound::stopRecording();
    Sound::play(work("missing.wav")); // neither a crash nor a message
    QFile junk(work("junk.wav"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no wave at all");
    junk.close();
    Sound::play(work("junk.wav"));
    Sound::stop();
}
