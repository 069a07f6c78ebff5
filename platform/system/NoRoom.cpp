/*
 * Tells errors for want of room from others and words them in German. Callers ask is() first,
 * because the wording treats every number except EFBIG as a full disk.
 */
#include "platform/system/NoRoom.h"

#include <cerrno>

namespace plat::sys {

bool NoRoom::is(int err) {
    return err == ENOSPC || err == EDQUOT || err == EFBIG;
}

QString NoRoom::words(int err) {
    if (err == EFBIG)
        return QStringLiteral("Die Datei überschreitet die erlaubte Größe.");
    return QStringLiteral("Der Datenträger ist voll.");
}

QString NoRoom::clause(int err) {
    if (err == EFBIG)
        return QStringLiteral("die Datei überschreitet die erlaubte Größe.");
    return QStringLiteral("auf dem Datenträger ist kein Platz mehr frei.");
}

} // namespace plat::sys
