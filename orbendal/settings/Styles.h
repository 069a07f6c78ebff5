#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/TextBox.h"

namespace orbendal {

// The planner's settings window and the live store of its settings items: the switches,
// the twelve preset texts and the note template a new day receives. Hidden, never
// unloaded, while the program runs; its commands are wired by orbendal/styles.
class Styles : public plat::forms::Form {
public:
    Styles();

    using Button = plat::forms::CommandButton;
    using Label = plat::forms::Label;
    using Check = plat::forms::CheckBox;

    Label& Label2 = ctl<Label>("Label2"); // preview of the clock display
    Label& label1 = ctl<Label>("label1"); // preview of the day's date field
    Label& Label3 = ctl<Label>("Label3");
    Label& Label4 = ctl<Label>("Label4");
    Label& Label5 = ctl<Label>("Label5");
    plat::forms::RichTextBox& Bemerkung = ctl<plat::forms::RichTextBox>("Bemerkung");
    plat::forms::ControlArray<plat::forms::TextBox> Text1{*this, "Text1"};
    Check& Check1 = ctl<Check>("Check1");
    Check& SSCheck1 = ctl<Check>("SSCheck1");
    Check& SSCheck2 = ctl<Check>("SSCheck2");
    Check& Check3d1 = ctl<Check>("Check3d1");
    Check& Check3d2 = ctl<Check>("Check3d2");
    Button& Command1 = ctl<Button>("Command1");
    Button& Command2 = ctl<Button>("Command2");
    Button& Command3 = ctl<Button>("Command3");
    Button& Command4 = ctl<Button>("Command4");
    Button& Command5 = ctl<Button>("Command5");
    Button& Command6 = ctl<Button>("Command6");
    Button& Command7 = ctl<Button>("Command7");
    Button& Command9 = ctl<Button>("Command9");
    Button& Command11 = ctl<Button>("Command11");
    Button& Command12 = ctl<Button>("Command12");
    Button& Command13 = ctl<Button>("Command13");
    Button& Command14 = ctl<Button>("Command14");
    Button& Command15 = ctl<Button>("Command15");
    Button& Command16 = ctl<Button>("Command16");
    Button& Command17 = ctl<Button>("Command17");
    Button& Command18 = ctl<Button>("Command18");
    Button& Command19 = ctl<Button>("Command19");
    Button& Command20 = ctl<Button>("Command20");
    Button& Command21 = ctl<Button>("Command21");
    Button& Command22 = ctl<Button>("Command22");
    Button& Command23 = ctl<Button>("Command23");
    Button& Command24 = ctl<Button>("Command24");
    Button& Command25 = ctl<Button>("Command25");
    Button& Command26 = ctl<Button>("Command26");
    // Opens the database chooser, which nothing else in the planner offers.
    Button& dbselectButton = ctl<Button>("dbselectButton");
    plat::forms::CommonDialog& CMDialog1 = ctl<plat::forms::CommonDialog>("CMDialog1");
    plat::forms::CommonDialog& cdlStandard = ctl<plat::forms::CommonDialog>("cdlStandard");

    // The hour table the template procedures built last; empty until one ran.
    QString TemplateText;
};

} // namespace orbendal
