#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

namespace velmora {

// The call log's record window: one row in seven boxes, stepping and deleting.
class Formtel : public plat::forms::Form {
public:
    Formtel();
    using TextBox = plat::forms::TextBox;
    using Button = plat::forms::CommandButton;

    TextBox& Text1 = ctl<TextBox>("Text1");     // Numeroatual
    TextBox& Text2 = ctl<TextBox>("Text2");     // PhoneNumber
    TextBox& Text3 = ctl<TextBox>("Text3");     // Datainicial
    TextBox& Text4 = ctl<TextBox>("Text4");     // Datafinal
    TextBox& Text5 = ctl<TextBox>("Text5");     // Horainicial
    TextBox& Text6 = ctl<TextBox>("Text6");     // Horafinal
    TextBox& Text7 = ctl<TextBox>("Text7");     // Name
    Button& Command1 = ctl<Button>("Command1"); // >
    Button& Command2 = ctl<Button>("Command2"); // <
    Button& Command3 = ctl<Button>("Command3"); // Liste
    Button& Command4 = ctl<Button>("Command4"); // Beenden
    Button& Command5 = ctl<Button>("Command5"); // Löschen

    // All seven boxes empty.
    void clearBoxes();
};

} // namespace velmora
