#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

namespace velmora {

// The list print window: previews the listed entries of the visible list window as labels
// on its own surface at real size, or prints them, all of them or a marked part.
class malaview : public plat::forms::Form {
public:
    malaview();

    using Label = plat::forms::Label;
    using Button = plat::forms::CommandButton;

    Button& Command1 = ctl<Button>("Command1"); // "Vorschau"
    Button& Command4 = ctl<Button>("Command4"); // "Drucken"
    Button& Command6 = ctl<Button>("Command6"); // "Teile"
    Button& Command5 = ctl<Button>("Command5"); // "Alles"
    Button& Command3 = ctl<Button>("Command3"); // "Beenden"
    Button& Command2 = ctl<Button>("Command2"); // "Abbrechen"
    Label& Label2 = ctl<Label>("Label2");
    Label& Label1 = ctl<Label>("Label1");                               // page number
    Label& Label6 = ctl<Label>("Label6");                               // part count
    Label& Label7 = ctl<Label>("Label7");                               // "Teile" in range mode
    Label& Label3 = ctl<Label>("Label3");                               // "STOP" asks a run to end
    plat::forms::TextBox& Text1 = ctl<plat::forms::TextBox>("Text1");   // range start, 0-based
    plat::forms::TextBox& Text2 = ctl<plat::forms::TextBox>("Text2");   // range count
    plat::forms::Frame& Panel3D1 = ctl<plat::forms::Frame>("Panel3D1"); // hints

    bool partMode() const { return Label7.caption() == QLatin1String("Teile"); }
    // True from the start of a label run to its end.
    bool running() const { return running_; }
    void setRunning(bool on) { running_ = on; }
    // Closed (its close box, Esc) while a run was going: it goes once the run has returned.
    bool closing() const { return closeAfterRun_; }
    // Esc and "Beenden": during a run only the stop request; the close follows the run.
    void close();
    // The print window of the running program when it is open and shown.
    static malaview* visibleOne();
    static bool isRunning();

private:
    void load();
    void keyDown(int key);
    void partClicked();
    void allClicked();
    void previewClicked();
    void printClicked();
    void run(bool print);
    void copyPartCount();

    bool running_ = false;
    bool closeAfterRun_ = false;
};

} // namespace velmora
