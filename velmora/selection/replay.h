#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/ListBox.h"

namespace velmora {

// The history window "Verlauf": the entries visited, each line carrying its running
// number as item data.
class replay : public plat::forms::Form {
public:
    replay();

    plat::forms::ListBox& Schnelleauswahlliste = ctl<plat::forms::ListBox>("Schnelleauswahlliste");
};

} // namespace velmora
