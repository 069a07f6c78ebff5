#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

namespace velmora {

// The modem reply window: one label with what the modem answered; the window follows the
// label's size and hands the focus back to the dialer.
class Form1 : public plat::forms::Form {
public:
    Form1();
    plat::forms::Label& Label1 = ctl<plat::forms::Label>("Label1");

    static constexpr double Margin = 96; // twips around the label, both sides together
};

} // namespace velmora
