/*
 * Checks the states, signals and command log of MediaPlayer, first with recording on and then with
 * the real player. Each test gets a fresh short WAV file from SetUp. The case without GStreamer
 * plugins needs a changed environment, so one test starts this same program again as a child
 * process and runs a single other test in it.
 */
#include "platform/media/MediaPlayer.h"
#include "platform/forms/Application.h"
#include "tests/support/TestBase.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

using namespace plat::media;
using State = MediaPlayer::State;

namespace {

class MediaPlayerTest : public suite::test::TestBase {
protected:
    void SetUp() override {
        TestBase::SetUp();
        wav = work("kurz.wav");
        writeSilentWav(wav);
    }
    void TearDown() override {
        MediaPlayer::stopRecording();
        TestBase::TearDown();
    }
    // 0.1 s of silence, 8 kHz mono 8 bit.
    static void writeSilentWav(const QString& path) {
        // 800 samples at 8000 a second make 0.1 s, and at one byte each also 800 bytes of data.
        const quint32 samples = 800;
        QByteArray d;
        auto u32 = [&](quint32 v) { d.append(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](quint16 v) { d.append(reinterpret_cast<const char*>(&v), 2); };
        d += "RIFF";
        // The RIFF length leaves out its own first 8 bytes: 36 bytes of remaining header plus 800
        // of data give 836.
        u32(36 + samples);
        d += "WAVEfmt ";
        // In order: chunk length 16, PCM, one channel, 8000 samples a second, 8000 bytes a second,
        // 1 byte per frame, 8 bits per sample.
        u32(16), u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
        d += "data";
        u32(samples);
        // 8-bit WAV samples are unsigned, so silence is the middle value 0x80 and not 0.
        d += QByteArray(samples, char(0x80));
        QFile f(path);
        // A failure here leaves only this helper, but as a fatal failure during SetUp it also
        // keeps the test body from running.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d);
    }
    QString wav;
};

TEST_F(MediaPlayerTest, CommandsFollowTheOldMediaControl) {
    MediaPlayer::startRecording();
    MediaPlayer player;
    int done = 0, completed = 0;
    QObject::connect(&player, &MediaPlayer::done, [&] { ++done; });
    QObject::connect(&player, &MediaPlayer::playCompleted, [&] { ++completed; });

    EXPECT_FALSE(player.play()); // nothing open
    EXPECT_FALSE(player.open(work("fehlt.wav")));
    EXPECT_FALSE(player.lastError().isEmpty());
    EXPECT_EQ(player.state(), State::NotOpen);

    ASSERT_TRUE(player.open(wav));
    EXPECT_EQ(player.state(), State::Stopped);
    EXPECT_TRUE(player.play());
    EXPECT_EQ(player.state(), State::Playing);
    player.pause();
    EXPECT_EQ(player.state(), State::Paused);
    EXPECT_TRUE(player.play());
    // Taken just before the end of the file, so that signals from the earlier commands do not
    // count.
    int doneBefore = done;
    player.finishPlaying();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(done, doneBefore + 1);
    EXPECT_EQ(player.state(), State::Stopped);
    // The end of a file that is not playing reports nothing.
    player.finishPlaying();
    EXPECT_EQ(completed, 1);
    player.close();
    EXPECT_EQ(player.state(), State::NotOpen);
    // Refused commands are logged too: the first "Play" had nothing open and the first "Open"
    // named a missing file. finishPlaying() leaves no entry.
    EXPECT_EQ(MediaPlayer::recorded(), QStringList({"Play", "Open " + work("fehlt.wav"), "Open " + wav,
                                                    "Play", "Pause", "Play", "Close"}));
}

TEST_F(MediaPlayerTest, RealPlayerOpensPlaysAndStopsWithoutADevice) {
    MediaPlayer player;
    ASSERT_TRUE(player.open(wav));
    EXPECT_TRUE(player.play());
    player.stop();
    EXPECT_EQ(player.state(), State::Stopped);
    player.close();
    EXPECT_EQ(player.state(), State::NotOpen);
    EXPECT_EQ(player.fileName(), "");
}

// Run by the test below in a child process whose GStreamer finds no plugins at all.
TEST_F(MediaPlayerTest, WithoutPluginsAFilePlaysSilentlyToItsEnd) {
    if (qEnvironmentVariableIsEmpty("SUITE_MEDIA_WITHOUT_PLUGINS"))
        GTEST_SKIP() << "runs inside RealPlayerStaysSilentWhereTheBackEndCannotPlay";
    MediaPlayer player;
    int completed = 0;
    QObject::connect(&player, &MediaPlayer::playCompleted, [&] { ++completed; });
    ASSERT_TRUE(player.open(wav));
    EXPECT_TRUE(player.play());
    // The end of the silent playback is expected once pending events have been handled, so
    // `completed` is checked after this call.
    forms().doEvents();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(player.state(), State::Stopped);
    player.close();
    EXPECT_EQ(player.state(), State::NotOpen);
}

TEST_F(MediaPlayerTest, RealPlayerStaysSilentWhereTheBackEndCannotPlay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SUITE_MEDIA_WITHOUT_PLUGINS", "1");
    // Both plugin paths point to the work folder, which holds no plugins, and the separate
    // registry file keeps a cached plugin list from being used.
    env.insert("GST_PLUGIN_SYSTEM_PATH_1_0", workDir());
    env.insert("GST_PLUGIN_PATH_1_0", workDir());
    env.insert("GST_REGISTRY_1_0", work("registry.bin"));
    env.remove("QT_MEDIA_BACKEND");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=MediaPlayerTest.WithoutPluginsAFilePlaysSilentlyToItsEnd"});
    ASSERT_TRUE(child.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // Exit code 0 alone is not enough, since a skipped test or a filter that matches nothing also
    // ends with 0; this line shows that the test really ran.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

} // namespace
