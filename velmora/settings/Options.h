#pragma once

#include <QString>

namespace velmora {

// The settings window "config" is the live store of the general options; a routine reads
// the option's check box at the moment it needs it (loading the window hidden if needed).
bool OptionChecked(const QString& checkBox);

} // namespace velmora
