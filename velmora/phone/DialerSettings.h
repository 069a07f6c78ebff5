#pragma once

#include <QString>

namespace velmora {

// dialer.cfg and the controls of the dialer's three windows: what is read goes into
// DialerValues and from there into the controls; what is written is taken from them.
class DialerSettings {
public:
    // Reads dialer.cfg of folder into DialerValues; returns how many items were read.
    static int ReadDialerSettings(const QString& folder);
    // Puts items 1..count of DialerValues into their controls; items not read leave their
    // controls as they are, and a value a control cannot take is skipped.
    static void ApplyDialerValues(int count);
    // Writes the 46 items from the controls into dialer.cfg of folder.
    static bool WriteDialerSettings(const QString& folder, QString* error = nullptr);
    // "Defauft config": the copy in the program folder, applied like the working copy.
    static void DefaultConfig();
};

} // namespace velmora
