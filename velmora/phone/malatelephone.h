#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

namespace velmora {

// The call log's list window: one line per row, a click shows the row, a double click
// deletes it.
class malatelephone : public plat::forms::Form {
public:
    malatelephone();
    plat::forms::ListBox& Schnelleauswahlliste = ctl<plat::forms::ListBox>("Schnelleauswahlliste");
    plat::forms::Frame& Frame3D2 = ctl<plat::forms::Frame>("Frame3D2");
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3"); // number of lines
    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4"); // item data clicked last
    plat::forms::CommandButton& Command3D1 = ctl<plat::forms::CommandButton>("Command3D1");
    plat::forms::CommandButton& SSCommand1 = ctl<plat::forms::CommandButton>("SSCommand1");

private:
    void lineClicked();
    void lineDoubleClicked();
    void resized();
};

} // namespace velmora
