#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"

namespace orbendal {

// The planner's page window: the shown day as its page, printed on request; it holds the
// print font, colour, margins and short-page option the planner's other printouts use.
class Form6 : public plat::forms::Form {
public:
    Form6();

    using Button = plat::forms::CommandButton;
    using Bar = plat::forms::ScrollBar;
    plat::forms::Frame& Panel3D1 = ctl<plat::forms::Frame>("Panel3D1");
    Button& Command5 = ctl<Button>("Command5");         // font
    Button& Command2 = ctl<Button>("Command2");         // colour
    Button& Command6 = ctl<Button>("Command6");         // printer setup
    Button& Command3 = ctl<Button>("Command3");         // print
    Button& Command3D2 = ctl<Button>("Command3D2");     // close
    Button& Margsupmais = ctl<Button>("Margsupmais");   // "A"
    Button& Margesqmais = ctl<Button>("Margesqmais");   // "<"
    Button& SSCommand3 = ctl<Button>("SSCommand3");     // "0"
    Button& Margesqmenos = ctl<Button>("Margesqmenos"); // ">"
    Button& Margsupmenos = ctl<Button>("Margsupmenos"); // "V"
    Button& SSCommand1 = ctl<Button>("SSCommand1");     // "+"
    Button& SSCommand2 = ctl<Button>("SSCommand2");     // "-"
    plat::forms::CommonDialog& CMDialog1 = ctl<plat::forms::CommonDialog>("CMDialog1");
    Bar& HScroll1 = ctl<Bar>("HScroll1");
    Bar& HScroll2 = ctl<Bar>("HScroll2");
    Bar& Hscroll3 = ctl<Bar>("Hscroll3");
    Bar& HScroll4 = ctl<Bar>("HScroll4");
    plat::forms::TextBox& Text2 = ctl<plat::forms::TextBox>("Text2"); // left margin, cm
    plat::forms::TextBox& Text3 = ctl<plat::forms::TextBox>("Text3"); // top margin, cm
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3");
    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4"); // step selector
    plat::forms::CheckBox& Check1 = ctl<plat::forms::CheckBox>("Check1");

    void DrawPagePreview();
    void PrintCurrentPage();
    // The sentence a printout with nowhere to go ends its message with: how to print into a
    // PDF file, chosen here for every printout of the planner.
    static QString printerChoiceHint();

private:
    void moveMargin(Bar& bar, int sign);
    void moveBy(Bar& bar, int by);
};

} // namespace orbendal
