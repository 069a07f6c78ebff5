/*
 * Plays one sound at a time through a single shared player, or, while recording, just notes what
 * would have been heard. play() and beep() test the recording flag before they touch any device,
 * so recording needs neither audio nor an application object. All calls share one State without a
 * lock.
 */
#include "Sound.h"

#include "platform/system/Folders.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace plat::sys {

namespace {
struct State {
    bool recording = false;
    QStringList played;
    // Owned here: made by the first play() that gets as far as a device, reused after that, and
    // deleted only by release().
    QSoundEffect* effect = nullptr;
};
State& state() {
    static State s;
    return s;
}
} // namespace

void Sound::play(const QString& path) {
    const QString file = Folders::normalize(path);
    if (state().recording) {
        state().played << file;
        // A missing file leaves two entries, its path and then "beep".
        if (!QFileInfo(file).isFile())
            beep();
        return;
    }
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        beep();
        return;
    }
    // No audio device: silence rather than an error.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        QMediaDevices::audioOutputs().isEmpty())
        return;
    if (!state().effect)
        state().effect = new QSoundEffect();
    // A new sound cuts off the one still playing.
    state().effect->stop();
    state().effect->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    state().effect->play();
}

void Sound::beep() {
    if (state().recording) {
        state().played << QStringLiteral("beep");
        return;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

void Sound::stop() {
    if (state().effect)
        state().effect->stop();
}

void Sound::release() {
    if (!state().effect)
        return;
    state().effect->stop();
    delete state().effect;
    // Cleared so that a second release() does nothing and a later play() makes a new player.
    state().effect = nullptr;
}

void Sound::startRecording() {
    state().recording = true;
    state().played.clear();
}

void Sound::stopRecording() {
    state().recording = false;
    // The list goes too, so recorded() has to be read before recording is stopped.
    state().played.clear();
}

bool Sound::isRecording() {
    return state().recording;
}

QStringList Sound::recorded() {
    return state().played;
}

void Sound::clearRecorded() {
    state().played.clear();
}

} // namespace plat::sys
