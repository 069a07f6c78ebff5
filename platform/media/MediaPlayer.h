#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QMediaPlayer;
class QAudioOutput;

namespace plat::media {

// Audio and video playback with the commands of the old media control: Open, Play, Pause,
// Stop, Close. Without an audio device it plays silently (video still shows) and says so in
// hasAudioDevice(); where the media back end cannot play at all, a file opens and ends at
// once without a sound. Tests switch on recording: commands are then kept and no media is touched.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    enum class State { NotOpen, Stopped, Playing, Paused };

    explicit MediaPlayer(QObject* parent = nullptr);
    ~MediaPlayer() override;

    // Opens a file; false (with lastError()) when it does not exist or cannot be read.
    bool open(const QString& path);
    void close();
    bool play();
    void pause();
    void stop();

    State state() const { return state_; }
    QString fileName() const { return file_; }
    // Milliseconds; 0 while unknown.
    qint64 position() const;
    qint64 length() const;
    void setPosition(qint64 ms);
    QString lastError() const { return error_; }

    // Where a video is shown: a QVideoWidget, QGraphicsVideoItem or QVideoSink; null = none.
    void setVideoOutput(QObject* output);

    static bool hasAudioDevice();

    // Tests: keep commands ("Open <path>", "Play", "Pause", "Stop", "Close") instead of playing.
    static void startRecording();
    static void stopRecording();
    static bool isRecording();
    static QStringList recorded();
    // Tests: the file being played reaches its end.
    void finishPlaying();

signals:
    // A command has finished (Play: when the file has played to its end).
    void done();
    // The file has played to its end.
    void playCompleted();

private:
    void record(const QString& command);
    void ensurePlayer();
    void reachedEnd();

    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QObject* videoOutput_ = nullptr;
    State state_ = State::NotOpen;
    QString file_;
    QString error_;
};

} // namespace plat::media
