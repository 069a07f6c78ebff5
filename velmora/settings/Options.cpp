/*
 * Looks up a config check box by name; only Value 1 counts, and a missing box gives false.
 */
#include "velmora/settings/Options.h"

#include "platform/forms/Application.h"
#include "velmora/settings/config.h"

namespace velmora {

bool OptionChecked(const QString& checkBox) {
    plat::forms::Control* box = plat::forms::Application::current().get<config>().control(checkBox);
    return box && box->get(QStringLiteral("Value")).toInt() == 1;
}

} // namespace velmora
