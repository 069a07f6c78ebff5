#include "orbendal/settings/Message.h"

namespace orbendal {

Message::Message() : NoticeWindow(QStringLiteral("Beenden")) {}

} // namespace orbendal
