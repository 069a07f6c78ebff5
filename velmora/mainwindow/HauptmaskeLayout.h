#pragma once

#include "platform/forms/ControlDesign.h"

#include <span>

namespace velmora {

// The designed main window: the window's own values and its control table (positions in
// twips within their containers, captions, stored visibility, timers, dialogs, menu bar).
class HauptmaskeLayout {
public:
    static const plat::forms::FormDesign& form();
    static std::span<const plat::forms::ControlDesign> controls();
};

} // namespace velmora
