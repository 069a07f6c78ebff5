#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Shape.h"
#include "platform/forms/TextBox.h"

namespace velmora {

// The long-text window: a copy of the entry's extra information in a large box.
class Textview : public plat::forms::Form {
public:
    Textview();

    plat::forms::TextBox& Label1 = ctl<plat::forms::TextBox>("Label1");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::Control& Shape1 = ctl<plat::forms::Control>("Shape1");

    // Shows text (a copy) modally.
    static void showText(const QString& text);

private:
    void fit();
};

} // namespace velmora
