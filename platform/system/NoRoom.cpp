#include "platform/system/NoRoom.h"

#include <cerrno>

namespace plat::sys {

bool NoRoom::is(int err) {
    return err == ENOSPC || err == EDQUOT || err == EFBIG;
}

QString NoRoom::words() {
    return QStringLiteral("Der Datenträger ist voll.");
}

QString NoRoom::clause() {
    return QStringLiteral("auf dem Datenträger ist kein Platz mehr frei.");
}

} // namespace plat::sys
