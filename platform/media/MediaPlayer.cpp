/*
 * Plays one media file at a time through a QMediaPlayer that is made when a file is first opened.
 * The state is kept here rather than read from that player, so the commands also work while
 * recording or where no back end can play. Failures leave their text in error_. The done signal
 * follows a successful open, a close, a pause, a stop and the end of playing; playCompleted
 * follows only the last. All players of the process share one recorder.
 */
#include "platform/media/MediaPlayer.h"

#include "platform/media/MediaBackend.h"

#include "platform/system/Folders.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace plat::media {

namespace {

struct Recorder {
    bool on = false;
    QStringList commands;
};

Recorder& recorder() {
    static Recorder r;
    return r;
}

} // namespace

MediaPlayer::MediaPlayer(QObject* parent) : QObject(parent) {}

MediaPlayer::~MediaPlayer() {
    if (player_)
        player_->stop();
}

bool MediaPlayer::hasAudioDevice() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

void MediaPlayer::record(const QString& command) {
    if (recorder().on)
        recorder().commands << command;
}

void MediaPlayer::ensurePlayer() {
    // Without a player the other methods still keep state_. A player made before recording began
    // stays in use.
    if (player_ || recorder().on || !MediaBackend::canPlay())
        return;
    player_ = new QMediaPlayer(this);
    if (hasAudioDevice() && MediaBackend::canSound()) {
        audio_ = new QAudioOutput(this);
        player_->setAudioOutput(audio_);
    }
    // An output set before the player existed was only stored; it takes effect here.
    if (videoOutput_)
        player_->setVideoOutput(videoOutput_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            reachedEnd();
        else if (status == QMediaPlayer::InvalidMedia)
            error_ = player_->errorString();
    });
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { error_ = text; });
}

bool MediaPlayer::open(const QString& path) {
    QString file = sys::Folders::normalize(path);
    record(QStringLiteral("Open ") + file);
    QFileInfo info(file);
    // A failed open changes only error_: the file opened before and its state stay.
    if (!info.isFile() || !info.isReadable()) {
        error_ = QStringLiteral("Die Datei %1 kann nicht geöffnet werden.").arg(path);
        return false;
    }
    error_.clear();
    file_ = file;
    ensurePlayer();
    if (player_)
        player_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    state_ = State::Stopped;
    emit done();
    return true;
}

void MediaPlayer::close() {
    record(QStringLiteral("Close"));
    if (player_) {
        player_->stop();
        player_->setSource(QUrl());
    }
    file_.clear();
    state_ = State::NotOpen;
    emit done();
}

bool MediaPlayer::play() {
    record(QStringLiteral("Play"));
    if (state_ == State::NotOpen) {
        error_ = QStringLiteral("Es ist keine Datei geöffnet.");
        return false;
    }
    // Set before the end is queued below, since reachedEnd ignores every state but Playing. Being
    // queued, that end comes after play() has returned.
    state_ = State::Playing;
    if (player_)
        player_->play();
    else if (!recorder().on)
        // Nothing can play here: the file ends at once, so nobody waits for it.
        QMetaObject::invokeMethod(this, &MediaPlayer::reachedEnd, Qt::QueuedConnection);
    return true;
}

void MediaPlayer::pause() {
    // Recorded even when the command is then ignored.
    record(QStringLiteral("Pause"));
    if (state_ != State::Playing)
        return;
    if (player_)
        player_->pause();
    state_ = State::Paused;
    emit done();
}

void MediaPlayer::stop() {
    record(QStringLiteral("Stop"));
    if (player_)
        player_->stop();
    if (state_ != State::NotOpen)
        state_ = State::Stopped;
    emit done();
}

qint64 MediaPlayer::position() const {
    return player_ ? player_->position() : 0;
}

qint64 MediaPlayer::length() const {
    return player_ ? player_->duration() : 0;
}

void MediaPlayer::setPosition(qint64 ms) {
    if (player_)
        player_->setPosition(ms);
}

void MediaPlayer::setVideoOutput(QObject* output) {
    videoOutput_ = output;
    if (player_)
        player_->setVideoOutput(output);
}

// A queued end that arrives after a pause, stop or close reports nothing. The state changes before
// the signals, so a slot that calls play() does not have its Playing overwritten.
void MediaPlayer::reachedEnd() {
    if (state_ != State::Playing)
        return;
    state_ = State::Stopped;
    emit done();
    emit playCompleted();
}

// While recording without a player, nothing else brings a play to its end.
void MediaPlayer::finishPlaying() {
    reachedEnd();
}

void MediaPlayer::startRecording() {
    recorder().on = true;
    recorder().commands.clear();
}

void MediaPlayer::stopRecording() {
    recorder().on = false;
    recorder().commands.clear();
}

bool MediaPlayer::isRecording() {
    return recorder().on;
}

QStringList MediaPlayer::recorded() {
    return recorder().commands;
}

} // namespace plat::media
