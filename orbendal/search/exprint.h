#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

namespace orbendal {

// A window that draws every day, one after the other, in the page layout onto itself and
// counts them; it shows the last one when done.
class exprint : public plat::forms::Form {
public:
    exprint();

    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::Label& label1 = ctl<plat::forms::Label>("label1");

    void DrawAllDayEntries();
};

} // namespace orbendal
