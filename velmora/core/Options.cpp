/*
 * Tells whether a check box on the config window is ticked, by asking the control itself.
 */
#include "velmora/core/Options.h"

#include "platform/forms/Application.h"

namespace velmora {

bool OptionChecked(const QString& checkBox) {
    plat::forms::Form* config = plat::forms::Application::current().byName(QStringLiteral("config"));
    if (!config)
        return false;
    plat::forms::Control* box = config->control(checkBox);
    // Only the value 1 counts; 0, 2 or an unknown box gives false.
    return box && box->get(QStringLiteral("Value")).toInt() == 1;
}

} // namespace velmora
