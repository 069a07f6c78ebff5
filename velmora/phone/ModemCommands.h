#pragma once

#include "velmora/phone/ModemSettings.h"

#include <QString>

namespace velmora {

// The command lines the dialer sends, built from the modem settings. Every line ends in CR.
class ModemCommands {
public:
    static constexpr QChar CR = QChar(13);

    // The speaker part of a dial line: the volume button down (high over mid over low),
    // "Speaker off" when none is.
    static QString speakerCommand(const ModemSettings& s);
    // Tone or pulse dialling.
    static QString dialMode(const ModemSettings& s);
    // Prefix, speaker, dial mode, the number as it stands, suffix.
    static QString dialLine(const ModemSettings& s, const QString& number);
    // One key sent as a tone while the line is open: like a dial line, but without a speaker
    // command when no volume button is down.
    static QString toneLine(const ModemSettings& s, const QString& key);
    // The speaker line sent once after the line opened.
    static QString speakerLine(const ModemSettings& s);
    // Hang-up line; the reset box instead while calls are awaited.
    static QString hangUpLine(const ModemSettings& s, bool awaitingCalls);
    // The reset line of the dial run (with the prefix) and of the reset button (without).
    static QString dialResetLine(const ModemSettings& s);
    static QString resetLine(const ModemSettings& s);
    static QString ringDetectLine(const ModemSettings& s);
    // "9600,N,8,1".
    static QString lineSettings(const ModemSettings& s);
};

} // namespace velmora
