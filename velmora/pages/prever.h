#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"

namespace velmora {

// A stand-in until the record pages are built: the controls other windows fill.
// The picture preview window beside the main window.
class prever : public plat::forms::Form {
public:
    prever();

    plat::forms::Image& Image1 = ctl<plat::forms::Image>("Image1");
    plat::forms::Label& Label1 = ctl<plat::forms::Label>("Label1");
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2");
};

} // namespace velmora
