#include "orbendal/core/PlannerNotice.h"

#include "orbendal/settings/Message.h"
#include "platform/forms/Application.h"

namespace orbendal {

void PlannerNotice::show(const QString& text, qint32 colour, int intervalMs) {
    auto& m = plat::forms::Application::current().get<Message>();
    if (intervalMs > 0)
        m.Timer1.setInterval(intervalMs);
    m.label1.setForeColor(colour);
    m.label1.setCaption(text);
    m.show();
    m.cls();
}

} // namespace orbendal
