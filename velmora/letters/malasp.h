#pragma once

#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/RibbonButton.h"
#include "platform/forms/TextBox.h"

namespace velmora {

// The birthday list window: the entries born in a month, on a day of the month or in a
// year, in birthday order, handed to the list print window like the serial-letter list.
class malasp : public plat::forms::Form {
public:
    malasp();

    using Label = plat::forms::Label;
    using Button = plat::forms::CommandButton;

    plat::forms::Frame& Frame3D2 = ctl<plat::forms::Frame>("Frame3D2");
    plat::forms::ComboBox& Combo1 = ctl<plat::forms::ComboBox>("Combo1"); // month names
    plat::forms::TextBox& Text1 = ctl<plat::forms::TextBox>("Text1");     // month
    plat::forms::TextBox& Text2 = ctl<plat::forms::TextBox>("Text2");     // day
    plat::forms::TextBox& Text3 = ctl<plat::forms::TextBox>("Text3");     // year
    Button& Command2 = ctl<Button>("Command2");                           // "Monat"
    Button& Command5 = ctl<Button>("Command5");                           // "Tag"
    Button& Command6 = ctl<Button>("Command6");                           // "Jahr"
    plat::forms::RibbonButton& AZCHECK = ctl<plat::forms::RibbonButton>("AZCHECK");
    Label& Label3 = ctl<Label>("Label3"); // number of lines
    Label& Label4 = ctl<Label>("Label4"); // 1-based position of the clicked line
    plat::forms::ListBox& Schnelleauswahlliste = ctl<plat::forms::ListBox>("Schnelleauswahlliste");
    Button& Command3d4 = ctl<Button>("Command3d4"); // list print window (F3)
    Button& Command3D3 = ctl<Button>("Command3D3"); // labels (F6)
    Button& Command3D1 = ctl<Button>("Command3D1"); // close (F5)
    Button& Command3D2 = ctl<Button>("Command3D2"); // stop a label run
    Label& Label9 = ctl<Label>("Label9");           // "DRUCK" while the print window serves it
    Label& Label18 = ctl<Label>("Label18");
    Label& Label5 = ctl<Label>("Label5");
    Label& Label19 = ctl<Label>("Label19");
    Label& Label17 = ctl<Label>("Label17");
    Label& Label16 = ctl<Label>("Label16");
    Label& Label15 = ctl<Label>("Label15");

private:
    void load();
    void activate();
    void layout();
    void keyDown(int key);
    void listBy(int part);
    void close();
    void openLabelSettings();
};

} // namespace velmora
