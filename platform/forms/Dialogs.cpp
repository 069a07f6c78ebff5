#include "platform/forms/Dialogs.h"

#include "platform/forms/Application.h"

#include <utility>

namespace plat::forms {

namespace {

// Work shown as waited for stops showing so before the program asks anything.
void endWaiting(Application& app) {
    if (auto end = std::exchange(app.beforeQuestion, {}))
        end();
}

} // namespace

int MsgBox(const QString& prompt, int buttons, const QString& title) {
    Application& app = Application::current();
    endWaiting(app);
    return app.dialogs().msgBox(prompt, buttons, title.isEmpty() ? app.title() : title);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    Application& app = Application::current();
    endWaiting(app);
    app.releaseTypedAhead();
    return app.dialogs().inputBox(prompt, title.isEmpty() ? app.title() : title, defaultText);
}

} // namespace plat::forms
