#pragma once

#include <QString>

namespace plat::sys {

// win.ini in the Windows folder: regional signs, the printer entry and the programs
// registered per file extension ([Extensions], "ext=path ^.ext").
class WinIni {
public:
    static constexpr const char* FileName = "win.ini";

    // Full path of win.ini.
    static QString path();
    // Any value of win.ini (a shorthand for ProfileFile on win.ini).
    static QString value(const QString& section, const QString& key, const QString& def = {});
    // [Intl] sDecimal, "," when missing.
    static QString decimalSign();
    // [Intl] sDate, "." when missing.
    static QString dateSeparator();
    // [windows] device (the default printer entry), "" when missing.
    static QString printerDevice();

    // The key a path is registered under: its last three characters as they stand.
    static QString extensionKey(const QString& path);
    // Program registered for a three-character extension, "" when none.
    static QString registeredProgram(const QString& ext);
    // Registers program for ext as "program ^.ext"; false when win.ini cannot be written.
    static bool registerProgram(const QString& ext, const QString& program);
};

} // namespace plat::sys
