#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "zifra7/CalculatorEngine.h"

#include <functional>

namespace zifra7 {

// The calculator's one window: a borderless strip with the display, the keypad and the
// info bar. The keys call the engine; the window keeps the display, the labels, the title
// and the focus in step with it.
class Calculator : public plat::forms::Form {
public:
    static constexpr const char* ProductName = "Zifra7";

    Calculator();
    // Its handlers; the program's registry runs this on each new window.
    static void install(Calculator& window);

    plat::forms::Frame& Panel3D1 = ctl<plat::forms::Frame>("Panel3D1");
    plat::forms::Label& readout = ctl<plat::forms::Label>("readout");
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2");
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3");
    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4");
    plat::forms::Frame& Panel3D2 = ctl<plat::forms::Frame>("Panel3D2");
    plat::forms::Frame& infobar = ctl<plat::forms::Frame>("infobar");
    plat::forms::Label& Label1 = ctl<plat::forms::Label>("Label1");
    plat::forms::ControlArray<plat::forms::CommandButton> Number{*this, "Number"};
    plat::forms::ControlArray<plat::forms::CommandButton> operator_{*this, "operator"};
    plat::forms::CommonDialog& CMDialog1 = ctl<plat::forms::CommonDialog>("CMDialog1");

    // Puts the window above all others for the rest of the run.
    void ALWAYSonTOP();
    // The P key: pi as a result.
    void Zahl_Pi();
    void decimalconvertor();

    const CalculatorEngine& engine() const { return engine_; }

    // A drag of the window in progress and where in the pressed area it began (twips).
    bool WindowGrabbed = false;
    double GrabX = 0;
    double GrabY = 0;

private:
    void wire();
    void start();
    void activate();
    void keyboard(int& KeyCode, int Shift);
    void showHelp();
    void saveAndEnd();
    // Runs one engine operation on the controls' texts and carries out what it asks for.
    void apply(const std::function<unsigned()>& op);
    void titleRule();
    void hint(const QString& text);
    void grab(double X, double Y);
    void dragTo(double X, double Y);
    void readoutMouseDown(int Button, int Shift, double X, double Y);
    void chooseColour(bool background);
    void wireKeys();

    CalculatorEngine engine_;
};

} // namespace zifra7
