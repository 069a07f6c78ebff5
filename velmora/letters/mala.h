#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

namespace velmora {

// A stand-in until the serial letters are built: the controls other windows fill.
// The serial-letter window: its list of entries (running number as item data) and the
// hidden state labels.
class mala : public plat::forms::Form {
public:
    mala();

    plat::forms::ListBox& Schnelleauswahlliste = ctl<plat::forms::ListBox>("Schnelleauswahlliste");
    plat::forms::Label& Label14 = ctl<plat::forms::Label>("Label14"); // "NOT UPDATED" = refill
    plat::forms::Label& Label9 = ctl<plat::forms::Label>("Label9");   // "DRUCK" while printing
    plat::forms::Label& Label7 = ctl<plat::forms::Label>("Label7");
};

} // namespace velmora
