/*
 * Fills the one Message window with text, colour and interval and shows it; a new notice takes
 * over the window of an earlier one.
 */
#include "orbendal/core/PlannerNotice.h"

#include "orbendal/settings/Message.h"
#include "platform/forms/Application.h"

namespace orbendal {

namespace {

Message& prepare(const QString& text, qint32 colour, int intervalMs) {
    auto& m = plat::forms::Application::current().get<Message>();
    if (intervalMs > 0)
        m.Timer1.setInterval(intervalMs);
    m.label1.setForeColor(colour);
    m.label1.setCaption(text);
    return m;
}

} // namespace

void PlannerNotice::show(const QString& text, qint32 colour, int intervalMs) {
    Message& m = prepare(text, colour, intervalMs);
    m.show();
    m.cls();
}

void PlannerNotice::showModal(const QString& text, qint32 colour, int intervalMs) {
    prepare(text, colour, intervalMs).show(plat::forms::vbModal);
}

// The caption is compared first, so a newer notice that has replaced text stays open; without a
// window nothing happens.
void PlannerNotice::withdraw(const QString& text) {
    auto& app = plat::forms::Application::current();
    if (const Message* m = app.peek<Message>(); m && m->label1.caption() == text)
        app.unload<Message>();
}

} // namespace orbendal
