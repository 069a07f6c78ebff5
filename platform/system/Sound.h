#pragma once

#include <QString>
#include <QStringList>

namespace plat::sys {

// Plays .wav files. A file that is missing gives the system's default sound (a beep), as
// the old call without flags did; nothing is ever reported, and without an audio device all
// is silent. Tests switch on recording: plays and beeps are then only recorded.
class Sound {
public:
    // Plays the file at path (backslashes allowed); a missing file beeps instead.
    static void play(const QString& path);
    // The system's default sound.
    static void beep();
    // Stops a sound that is playing.
    static void stop();
    // Stops and drops the player with its audio output: main() does it before the
    // application object goes, so no player outlives it into static destruction.
    static void release();

    static void startRecording();
    static void stopRecording();
    static bool isRecording();
    // Paths played while recording, in order; a beep is recorded as "beep".
    static QStringList recorded();
    static void clearRecorded();
};

} // namespace plat::sys
