#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

namespace velmora {

// A stand-in until the telephone subsystem is built: the controls other windows fill.
// The dialer window: the number to dial, the name, the running number and one button per
// telephone number of the entry shown.
class DIALER : public plat::forms::Form {
public:
    DIALER();

    plat::forms::TextBox& Text6 = ctl<plat::forms::TextBox>("Text6");                      // number to dial
    plat::forms::TextBox& Text1 = ctl<plat::forms::TextBox>("Text1");                      // name
    plat::forms::TextBox& Text2 = ctl<plat::forms::TextBox>("Text2");                      // running number
    plat::forms::ControlArray<plat::forms::CommandButton> Dialnumber{*this, "Dialnumber"}; // 0..6
};

} // namespace velmora
