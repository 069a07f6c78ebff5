/*
 * Captions the notice window "Beenden" and makes it ignore key presses.
 */
#include "orbendal/settings/Message.h"

namespace orbendal {

Message::Message() : NoticeWindow(QStringLiteral("Beenden")) {}

void Message::keyPressed(int) {}

} // namespace orbendal
