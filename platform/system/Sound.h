#pragma once

#include <QString>
#include <QStringList>

namespace plat::sys {

// Plays .wav files; silent when there is no audio device or no file, and a missing file is
// not reported. Tests switch on recording: plays are then only recorded.
class Sound {
public:
    // Plays the file at path (backslashes allowed); never fails loudly.
    static void play(const QString& path);
    // Stops a sound that is playing.
    static void stop();

    static void startRecording();
    static void stopRecording();
    static bool isRecording();
    // Paths played while recording, in order.
    static QStringList recorded();
    static void clearRecorded();
};

} // namespace plat::sys
