#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

namespace velmora {

// The quick address entry: the seven most used fields of an entry, typed one below the
// other and carried into the main window by OK.
class Form2 : public plat::forms::Form {
public:
    Form2();

    plat::forms::ControlArray<plat::forms::TextBox> Text1{*this, "Text1"};                  // 0..6
    plat::forms::CommandButton& SSCommand1 = ctl<plat::forms::CommandButton>("SSCommand1"); // OK
    plat::forms::CommandButton& SSCommand2 = ctl<plat::forms::CommandButton>("SSCommand2"); // Abrechen

    // Shows the window modally; an edit first fills it from the main window's boxes.
    static void showFor(bool fillFromMainWindow);

private:
    void ok();
    bool dragging_ = false;
    double dragX_ = 0, dragY_ = 0;
};

} // namespace velmora
