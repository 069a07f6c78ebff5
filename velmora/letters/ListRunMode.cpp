/*
 * Switches the controls of three windows between two fixed states, one for the time a label run
 * works and one for afterwards. Both public methods go through apply, which walks one table and
 * then corrects two buttons of the print window. Every EnterRunMode needs a LeaveRunMode on each
 * way out of the run, or the stop buttons stay visible and the choices stay locked.
 */
#include "velmora/letters/ListRunMode.h"

#include "platform/forms/Application.h"
#include "velmora/letters/malaview.h"

namespace velmora {

using namespace plat::forms;

namespace {
enum class Switch { Visible, Enabled };
struct RunState {
    const char* window;
    const char* control;
    Switch what;
    // The state while a run works; the state afterwards is its opposite, so one flag describes
    // both.
    bool duringRun;
};
// clang-format off
constexpr RunState States[] = {
    {"malaview", "Command1", Switch::Visible, false},
    {"malaview", "Command3", Switch::Visible, false},
    {"malaview", "Command4", Switch::Visible, false},
    {"malaview", "Command5", Switch::Visible, false},
    {"malaview", "Command6", Switch::Visible, false},
    {"mala", "Command3D2", Switch::Visible, true},
    {"mala", "Command3D1", Switch::Visible, false},
    {"mala", "Command3D3", Switch::Visible, false},
    {"mala", "Command3d4", Switch::Visible, false},
    {"mala", "ComboTypenliste", Switch::Enabled, false},
    {"mala", "Command2", Switch::Enabled, false},
    {"mala", "AZCHECK", Switch::Enabled, false},
    {"malasp", "Command3D2", Switch::Visible, true},
    {"malasp", "Command3D1", Switch::Visible, false},
    {"malasp", "Command3D3", Switch::Visible, false},
    {"malasp", "Command3d4", Switch::Visible, false},
    {"malasp", "Combo1", Switch::Enabled, false},
    {"malasp", "Command2", Switch::Visible, false},
    {"malasp", "Command5", Switch::Visible, false},
    {"malasp", "Command6", Switch::Visible, false},
    {"malasp", "AZCHECK", Switch::Visible, false},
};
// clang-format on

void apply(bool running) {
    auto& app = Application::current();
    for (const RunState& s : States) {
        Form* w = app.loadedByName(QString::fromLatin1(s.window));
        Control* c = w ? w->control(QString::fromLatin1(s.control)) : nullptr;
        if (!c)
            continue;
        // Combo1 of malasp holds false: disabled for the run, enabled after it. What the control
        // was before the run is not remembered.
        const bool on = running ? s.duringRun : !s.duringRun;
        if (s.what == Switch::Visible)
            c->setVisible(on);
        else
            c->setEnabled(on);
    }
    // After the run only the range button of the mode in force is seen.
    if (!running)
        if (malaview* view = app.peek<malaview>()) {
            // The loop has just shown both Command5 and Command6, so this choice must come after
            // it.
            view->Command5.setVisible(view->partMode());
            view->Command6.setVisible(!view->partMode());
        }
}
} // namespace

void ListRunMode::EnterRunMode() {
    apply(true);
}

void ListRunMode::LeaveRunMode() {
    apply(false);
}

} // namespace velmora
