#pragma once

#include <QString>

namespace velmora {

// The modem settings as the modem settings window holds them, read at the moment a command
// is built (the window's boxes are the live store).
struct ModemSettings {
    QString prefix = QStringLiteral("AT");       // Text21 "Commando:"
    QString toneDial = QStringLiteral("DT");     // Text5
    QString pulseDial = QStringLiteral("DP");    // Text6
    bool tone = true;                            // Check3D1 "Tone"
    QString suffix = QStringLiteral(";");        // Text9 "Carrier:"
    QString hangUp = QStringLiteral("H");        // Text8 "Disconnect:"
    QString reset = QStringLiteral("ATZ");       // Text7 "Reset button"
    QString speakerOff = QStringLiteral("M0");   // Text12
    QString speakerLow = QStringLiteral("L1");   // Text13
    QString speakerMid = QStringLiteral("L2");   // Text14
    QString speakerHigh = QStringLiteral("L3");  // Text15
    bool low = false, mid = false, high = false; // Option1, Option2, OPtion3 down
    QString ringDetect = QStringLiteral("$R");   // Text16
    int port = 0;                                // 1..5 of the port option set last tested, 0 none
    QString baud = QStringLiteral("9600"), parity = QStringLiteral("N"), dataBits = QStringLiteral("8"),
            stopBits = QStringLiteral("1");
    bool showReplies = true; // Check3D4 "Modemstatus"
    bool askToClose = false; // Check3D5 "Aufvordern zum schliessen"
};

} // namespace velmora
