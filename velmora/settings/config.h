/*
 * Ties a settings form to its controls through reference members, each looked up by a control name
 * while the form is being constructed. The values therefore live in the controls themselves, and
 * code that reads an option reads the control's present state. Colour choices can also come in
 * bulk, as a preset record handed to one private method. The private methods carry the window's
 * actions and are not callable from other classes.
 */
#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

namespace velmora {

// The settings window: the live store of the general options for the whole run (hidden,
// never unloaded), the colour and font buttons for the main window, loading and saving
// a settings file, the extra program and the restore of deleted entries.
class config : public plat::forms::Form {
public:
    config();

    using Check = plat::forms::CheckBox;
    using TextBox = plat::forms::TextBox;
    using Button = plat::forms::CommandButton;

    // These are references, not copies: a write through one changes the control itself. They are
    // bound by the default initialisers, which run after the Form base is built, and cannot be
    // pointed at another control later.
    Check& SSCheck1 = ctl<Check>("SSCheck1");
    Check& SSCheck2 = ctl<Check>("SSCheck2");
    Check& SSCheck3 = ctl<Check>("SSCheck3");
    Check& SSCheck4 = ctl<Check>("SSCheck4");
    Check& SSCheck5 = ctl<Check>("SSCheck5");
    Check& SSCheck6 = ctl<Check>("SSCheck6");
    // Also read from outside by its string name: senha::soundsOn() asks for "SSCheck7", so a
    // rename has to reach that call too.
    Check& SSCheck7 = ctl<Check>("SSCheck7");
    Check& SSCheck8 = ctl<Check>("SSCheck8");
    Check& SSCheck9 = ctl<Check>("SSCheck9");
    Check& SSCheck10 = ctl<Check>("SSCheck10");
    Check& SSCheck11 = ctl<Check>("SSCheck11");
    Check& Check3D3 = ctl<Check>("Check3D3");
    Check& Check3D5 = ctl<Check>("Check3D5");
    Check& Check3D6 = ctl<Check>("Check3D6");
    Check& Check3D7 = ctl<Check>("Check3D7");
    Check& Check3D8 = ctl<Check>("Check3D8");
    Check& Check3D9 = ctl<Check>("Check3D9");
    Check& Check3D10 = ctl<Check>("Check3D10");
    Check& Check3D11 = ctl<Check>("Check3D11");
    Check& Check3D12 = ctl<Check>("Check3D12");
    Check& Check3D13 = ctl<Check>("Check3D13");
    // One name stands for several text boxes here, so the array takes the form and the shared name
    // instead of a single control.
    plat::forms::ControlArray<TextBox> prefeld{*this, "prefeld"};
    TextBox& Text1 = ctl<TextBox>("Text1");
    TextBox& Text2 = ctl<TextBox>("Text2");
    TextBox& Text8 = ctl<TextBox>("Text8");
    TextBox& Text9 = ctl<TextBox>("Text9");
    TextBox& Text12 = ctl<TextBox>("Text12");
    TextBox& Text13 = ctl<TextBox>("Text13");
    TextBox& Text14 = ctl<TextBox>("Text14");
    TextBox& Text15 = ctl<TextBox>("Text15");
    TextBox& Text16 = ctl<TextBox>("Text16");
    TextBox& Text17 = ctl<TextBox>("Text17");
    TextBox& Text18 = ctl<TextBox>("Text18");
    TextBox& Text20 = ctl<TextBox>("Text20");
    TextBox& Text21 = ctl<TextBox>("Text21");
    plat::forms::Label& Label34 = ctl<plat::forms::Label>("Label34");
    Button& Command1 = ctl<Button>("Command1");
    Button& Command2 = ctl<Button>("Command2");
    Button& Command3 = ctl<Button>("Command3");
    Button& Command4 = ctl<Button>("Command4");
    Button& Command5 = ctl<Button>("Command5");
    Button& Command6 = ctl<Button>("Command6");
    Button& Command7 = ctl<Button>("Command7");
    Button& Command8 = ctl<Button>("Command8");
    Button& Command9 = ctl<Button>("Command9");
    Button& Command3D1 = ctl<Button>("Command3D1");
    plat::forms::CommonDialog& CMDialog1 = ctl<plat::forms::CommonDialog>("CMDialog1");

    // The colour presets "Standart Grau" and "Standart Schwarz".
    struct Preset {
        // Order matters to any initialiser that lists the values by position, since all of these
        // are plain ints and a swap would still compile.
        int window, fieldCaptionFore, fieldCaptionBack, sampleBack, sampleFore, fieldBack, notesBack,
            fieldFore, boxBack, boxFore, screenBack;
    };
    // Static members of a type nested in this class; their values are given in a definition
    // outside it.
    static const Preset kGrey, kBlack;

private:
    void fieldColour(const char* property, bool notes);
    void fieldFont();
    void background();
    void applyPreset(const Preset& p);
    void sampleColour(int button);
    void close();
    // Takes the code by reference, so a handler is able to change what its caller sees afterwards.
    void keys(int& keyCode);
    void chooseProgram();
    void loadSettings();
    void saveSettings();
};

} // namespace velmora
