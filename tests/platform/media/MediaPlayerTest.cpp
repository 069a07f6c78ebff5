#include "platform/media/MediaPlayer.h"
#include "tests/support/TestBase.h"

#include <QFile>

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
        const quint32 samples = 800;
        QByteArray d;
        auto u32 = [&](quint32 v) { d.append(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](quint16 v) { d.append(reinterpret_cast<const char*>(&v), 2); };
        d += "RIFF";
        u32(36 + samples);
        d += "WAVEfmt ";
        u32(16), u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
        d += "data";
        u32(samples);
        d += QByteArray(samples, char(0x80));
        QFile f(path);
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

} // namespace
