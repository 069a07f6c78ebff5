#pragma once

#include "platform/forms/ControlDesign.h"

#include <span>

namespace orbendal {

// The planner's designed main window: its own values and its control table (twips within
// the container; containers before what they hold).
class HauptmaskeLayout {
public:
    static const plat::forms::FormDesign& form();
    static std::span<const plat::forms::ControlDesign> controls();
};

} // namespace orbendal
