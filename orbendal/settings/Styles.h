#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/TextBox.h"

namespace orbendal {

// The planner's settings window as the store of its settings items: the switches, the
// twelve preset texts and the note template a new day receives.
class Styles : public plat::forms::Form {
public:
    Styles();

    plat::forms::CheckBox& Check3d1 = ctl<plat::forms::CheckBox>("Check3d1");
    plat::forms::CheckBox& Check3d2 = ctl<plat::forms::CheckBox>("Check3d2");
    plat::forms::CheckBox& SSCheck1 = ctl<plat::forms::CheckBox>("SSCheck1");
    plat::forms::CheckBox& Check1 = ctl<plat::forms::CheckBox>("Check1");
    plat::forms::ControlArray<plat::forms::TextBox> Text1{*this, "Text1"};
    plat::forms::RichTextBox& Bemerkung = ctl<plat::forms::RichTextBox>("Bemerkung");
};

} // namespace orbendal
