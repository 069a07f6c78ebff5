#pragma once

#include <QString>

namespace orbendal {

// The version texts of the about box, from the packed version number the old system call
// gave: low byte major and second byte minor of the low word for the system, the high word
// for the file system. Two decimals with the regional decimal sign.
class VersionText {
public:
    static QString WindowsVersionText(qint32 packed, const QString& decimalSign);
    static QString DosVersionText(qint32 packed, const QString& decimalSign);
    // The packed number this planner reports: system 4.10, file system 7.10.
    static constexpr qint32 Packed = 0x070A0A04;
};

} // namespace orbendal
