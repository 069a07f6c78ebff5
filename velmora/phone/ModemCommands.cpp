/*
 * Joins the texts of a ModemSettings value into the lines sent to the modem, keeping no state
 * between calls. With the default settings, dialling 123 gives "ATM0DT123;" and CR.
 */
#include "velmora/phone/ModemCommands.h"

namespace velmora {

// The order of the tests decides when more than one flag is set: high wins over mid, and mid over
// low.
QString ModemCommands::speakerCommand(const ModemSettings& s) {
    if (s.high)
        return s.speakerHigh;
    if (s.mid)
        return s.speakerMid;
    if (s.low)
        return s.speakerLow;
    return s.speakerOff;
}

QString ModemCommands::dialMode(const ModemSettings& s) {
    return s.tone ? s.toneDial : s.pulseDial;
}

QString ModemCommands::dialLine(const ModemSettings& s, const QString& number) {
    return s.prefix + speakerCommand(s) + dialMode(s) + number + s.suffix + CR;
}

QString ModemCommands::toneLine(const ModemSettings& s, const QString& key) {
    // With the default settings key 5 gives "ATDT5;", while with low set it gives "ATL1DT5;".
    const QString speaker = s.low || s.mid || s.high ? speakerCommand(s) : QString();
    return s.prefix + speaker + dialMode(s) + key + s.suffix + CR;
}

QString ModemCommands::speakerLine(const ModemSettings& s) {
    return s.prefix + speakerCommand(s) + CR;
}

QString ModemCommands::hangUpLine(const ModemSettings& s, bool awaitingCalls) {
    return s.prefix + (awaitingCalls ? s.reset : s.hangUp) + s.suffix + CR;
}

QString ModemCommands::dialResetLine(const ModemSettings& s) {
    return s.prefix + s.reset + CR;
}

// The text goes out without the prefix, so it must hold the whole command, as the default "ATZ"
// does.
QString ModemCommands::resetLine(const ModemSettings& s) {
    return s.reset + CR;
}

QString ModemCommands::ringDetectLine(const ModemSettings& s) {
    return s.ringDetect + CR;
}

QString ModemCommands::lineSettings(const ModemSettings& s) {
    return s.baud + QLatin1Char(',') + s.parity + QLatin1Char(',') + s.dataBits + QLatin1Char(',') +
           s.stopBits;
}

} // namespace velmora
