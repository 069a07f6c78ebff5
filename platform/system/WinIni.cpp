/*
 * Gives typed access to win.ini through ProfileFile and keeps no state of its own. registerProgram
 * and registeredProgram must agree on the " ^.ext" ending that one appends and the other cuts off.
 */
#include "WinIni.h"

#include "platform/system/ProfileFile.h"

namespace plat::sys {

QString WinIni::path() {
    return ProfileFile::resolve(QString::fromLatin1(FileName));
}

QString WinIni::value(const QString& section, const QString& key, const QString& def) {
    return ProfileFile::getString(QString::fromLatin1(FileName), section, key, def);
}

QString WinIni::decimalSign() {
    const QString v = value(QStringLiteral("Intl"), QStringLiteral("sDecimal"), QStringLiteral(","));
    // The default passed above serves a missing entry; this also replaces an empty one.
    return v.isEmpty() ? QStringLiteral(",") : v;
}

QString WinIni::dateSeparator() {
    const QString v = value(QStringLiteral("Intl"), QStringLiteral("sDate"), QStringLiteral("."));
    return v.isEmpty() ? QStringLiteral(".") : v;
}

QString WinIni::printerDevice() {
    return value(QStringLiteral("windows"), QStringLiteral("device"));
}

QString WinIni::extensionKey(const QString& path) {
    // No point is looked for: "a.html" gives "tml", and a shorter path comes back whole.
    return path.right(3);
}

// Cuts six characters, the blank, caret, point and three letters; with an extension of another
// length the ending stays.
QString WinIni::registeredProgram(const QString& ext) {
    if (ext.trimmed().isEmpty())
        return {};
    QString v =
        ProfileFile::getString(QString::fromLatin1(FileName), QStringLiteral("Extensions"), ext, {}, 255);
    const qsizetype nul = v.indexOf(QChar(0));
    if (nul >= 0)
        v.truncate(nul);
    // "path ^.ext": the caret stands four characters from the end.
    if (v.size() > 5 && v[v.size() - 5] == QLatin1Char('^'))
        v.chop(6);
    return v;
}

bool WinIni::registerProgram(const QString& ext, const QString& program) {
    if (ext.trimmed().isEmpty())
        return false;
    return ProfileFile::writeString(QString::fromLatin1(FileName), QStringLiteral("Extensions"), ext,
                                    program + QStringLiteral(" ^.") + ext);
}

} // namespace plat::sys
