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

    // The fourteen extra fields under the note: seven rows of a left and a right box.
    static constexpr int ExtraFieldGrid[7][2] = {{5, 8}, {4, 9}, {14, 10}, {15, 7}, {16, 12}, {6, 0}, {2, 3}};
};

} // namespace orbendal
