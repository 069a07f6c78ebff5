#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "velmora/phone/ModemSettings.h"

namespace velmora {

// The modem settings window: its boxes and buttons are the live store of the modem
// settings the dialer reads whenever it builds a command. Two Execute buttons send a free
// command and the reset command and show the modem's answer in the reply window.
class Form10 : public plat::forms::Form {
public:
    Form10();

    using TextBox = plat::forms::TextBox;
    using Check = plat::forms::CheckBox;
    using Option = plat::forms::OptionButton;
    using Button = plat::forms::CommandButton;

    Check& Check3D1 = ctl<Check>("Check3D1"); // Tone
    Check& Check3D2 = ctl<Check>("Check3D2"); // Pulse
    Check& Check3D4 = ctl<Check>("Check3D4"); // Modemstatus
    Check& Check3D5 = ctl<Check>("Check3D5"); // Aufvordern zum schliessen
    Option& Option1 = ctl<Option>("Option1");
    Option& Option2 = ctl<Option>("Option2");
    Option& OPtion3 = ctl<Option>("OPtion3");
    TextBox& Text10 = ctl<TextBox>("Text10");   // free command
    TextBox& Text7 = ctl<TextBox>("Text7");     // reset command
    Button& Command1 = ctl<Button>("Command1"); // Execute the free command
    Button& Command2 = ctl<Button>("Command2"); // Execute the reset command
    Button& Command3 = ctl<Button>("Command3"); // Defauft config
    Button& Command7 = ctl<Button>("Command7"); // Schliessen

    // The settings as the boxes hold them now.
    ModemSettings settings() const;
    QString box(const char* name) const;

    // Sends command and shows the answer until "OK", "ERROR", "NO CARRIER" or (with
    // connectTest) "CONNECTED 14400" comes. Refused while a loop of the dialer holds the
    // port; ends when the window is closed or after a time without a final answer.
    void ExecuteModemCommand(const QString& command, bool connectTest);
    static constexpr int ReplyTimeoutMs = 30000;

private:
    void keys(int& keyCode, int shift);
    void close();
    bool executing_ = false;
    bool stopExecute_ = false;
};

} // namespace velmora
