#include "platform/forms/Dialogs.h"

#include "platform/forms/Application.h"

namespace plat::forms {

int MsgBox(const QString& prompt, int buttons, const QString& title) {
    Application& app = Application::current();
    return app.dialogs().msgBox(prompt, buttons, title.isEmpty() ? app.title() : title);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    Application& app = Application::current();
    return app.dialogs().inputBox(prompt, title.isEmpty() ? app.title() : title, defaultText);
}

} // namespace plat::forms
