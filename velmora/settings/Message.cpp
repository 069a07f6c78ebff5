/*
 * Hands NoticeWindow its text and clears the search flag held in vm().
 */
#include "velmora/settings/Message.h"

#include "velmora/core/Velmora.h"

namespace velmora {

Message::Message() : NoticeWindow(QStringLiteral("Velmora beenden")) {}

void Message::resetSearchFlag() {
    vm().SearchStopFlag = 0;
}

} // namespace velmora
