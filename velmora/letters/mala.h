#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/RibbonButton.h"

namespace velmora {

// The serial-letter list window: the entries of one type (or of the selection) sorted on
// one of 29 keys, one line per entry with its running number as item data. From here the
// main window jumps to an entry, the list print window takes the list, and the list is
// printed as text lines.
class mala : public plat::forms::Form {
public:
    mala();

    using Label = plat::forms::Label;
    using Button = plat::forms::CommandButton;

    plat::forms::Frame& Frame3D2 = ctl<plat::forms::Frame>("Frame3D2");
    plat::forms::ComboBox& ComboTypenliste = ctl<plat::forms::ComboBox>("ComboTypenliste");
    Label& Label12 = ctl<Label>("Label12");
    Button& Command2 = ctl<Button>("Command2"); // names the sort key; opens the sort panel
    plat::forms::RibbonButton& AZCHECK = ctl<plat::forms::RibbonButton>("AZCHECK"); // pressed = descending
    Button& Command1 = ctl<Button>("Command1");
    Button& Command3 = ctl<Button>("Command3");
    Button& Command4 = ctl<Button>("Command4");
    plat::forms::CheckBox& Check1 = ctl<plat::forms::CheckBox>("Check1");
    Label& Label4 = ctl<Label>("Label4");   // 1-based position of the clicked line
    Label& noat1 = ctl<Label>("noat1");     // running number of the clicked line
    Label& Label3 = ctl<Label>("Label3");   // number of lines
    Label& Label20 = ctl<Label>("Label20"); // column header
    plat::forms::ListBox& Schnelleauswahlliste = ctl<plat::forms::ListBox>("Schnelleauswahlliste");
    plat::forms::Frame& Panel3D1 = ctl<plat::forms::Frame>("Panel3D1"); // sort panel
    plat::forms::ControlArray<plat::forms::OptionButton> Option3D1{*this, "Option3D1"};
    Button& SSCommand1 = ctl<Button>("SSCommand1"); // print the list as text
    Button& Command3d4 = ctl<Button>("Command3d4"); // list print window (F3)
    Button& Command3D3 = ctl<Button>("Command3D3"); // label settings (F4)
    Button& Command3D1 = ctl<Button>("Command3D1"); // close (Esc, F5)
    Button& Command3D2 = ctl<Button>("Command3D2"); // stop a label run
    Label& Label18 = ctl<Label>("Label18");
    Label& Label5 = ctl<Label>("Label5"); // label column of a run
    Label& Label19 = ctl<Label>("Label19");
    Label& Label17 = ctl<Label>("Label17"); // entry of a run
    Label& Label16 = ctl<Label>("Label16");
    Label& Label15 = ctl<Label>("Label15"); // page of a run
    Label& Label7 = ctl<Label>("Label7");   // sort key number (settings item 83)
    Label& Label9 = ctl<Label>("Label9");   // "DRUCK" while the list print window serves it
    Label& Label11 = ctl<Label>("Label11"); // list font name (settings item 86)
    Label& Label14 = ctl<Label>("Label14"); // "FIRST", "NOT UPDATED" or "UPDATED"
    plat::forms::CommonDialog& CMDialog1 = ctl<plat::forms::CommonDialog>("CMDialog1");

    // The sort key's name as the window last showed it; it outlives the window.
    static QString& sortName();

private:
    void load();
    void activate();
    void layout();
    void keyDown(int key);
    void lineClicked();
    void lineDoubleClicked();
    void positionClicked();
    void sortChosen(int key);
    void toggleTools();
    void chooseFont();
    void chooseColour(bool text);
    void openPrintWindow();
    void openLabelSettings();
    void close();
    void printList();
};

} // namespace velmora
