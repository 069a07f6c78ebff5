#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

namespace orbendal {

// The preview of the overall list over the whole screen: "Vorschau" runs through the
// listed days, drawing each as its printed page; "Abbrechen" stops at the day being drawn.
class malaview : public plat::forms::Form {
public:
    malaview();

    using Button = plat::forms::CommandButton;
    using Label = plat::forms::Label;

    Label& Label2 = ctl<Label>("Label2");       // number of the day drawn last
    Button& Command1 = ctl<Button>("Command1"); // "Vorschau"
    Button& Command3 = ctl<Button>("Command3"); // "Beenden"
    Button& Command2 = ctl<Button>("Command2"); // "Abbrechen"
    Label& Label3 = ctl<Label>("Label3");       // "STOP" ends the run

    void PreviewOverallList();

private:
    void closeWindow();
};

} // namespace orbendal
