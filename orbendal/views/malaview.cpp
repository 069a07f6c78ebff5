/*
 * Runs the full-screen preview of the listed days and leads back to the list window behind it. The
 * constructor wires keys and buttons, while the drawing is left to ListPrint, which is handed this
 * form. The caption of Label3 is the stop signal: it is emptied before a run and set to STOP by
 * the cancel button. Command2 and Command3 lie on the same spot, so their visibility is swapped
 * together.
 */
#include "orbendal/views/malaview.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/PlannerSound.h"
#include "orbendal/views/ListPrint.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/malasp.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Screen.h"

namespace orbendal {

using namespace plat::forms;

namespace {

const FormDesign kForm{
    .name = "malaview", .caption = "MalaView", .width = 9600, .height = 7200, .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Label, .name = "Label2", .left = 0, .top = 0, .width = 444, .height = 228, .caption = "0", .foreColor = 0xFFFFFF, .backColor = 0x808080},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 450, .top = 0, .width = 1332, .height = 228, .caption = "Vorschau"},
    {.kind = Kind::CommandButton, .name = "Command3", .left = 1770, .top = 0, .width = 1400, .height = 228, .caption = "Beenden"},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 1770, .top = 0, .width = 1400, .height = 228, .caption = "Abbrechen", .visible = false},
    {.kind = Kind::Label, .name = "Label3", .left = 3180, .top = 0, .width = 1740, .height = 225, .backColor = 0xC0C0C0},
};
// clang-format on

} // namespace

malaview::malaview() : Form(kForm, kControls) {
    onLoad = [this] {
        auto& screen = Application::current().screen();
        move(0, 0, screen.width(), screen.height());
    };
    onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyEscape) {
            KeyCode = 0;
            unload();
            Application::current().get<mala>().show();
        } else if (KeyCode == vbKeyF1) {
            KeyCode = 0;
            MsgBox(QStringLiteral("ESC zum schliessen ") + QChar(13), vbOKOnly);
        }
    };
    Command1.onClick = [this] {
        // A STOP left by an earlier run has to go first, or the new run would start with the
        // signal already set.
        Label3.setCaption(QString());
        Command2.setVisible(true);
        Command3.setVisible(false);
        PreviewOverallList();
    };
    Command2.onClick = [this] {
        Label3.setCaption(QStringLiteral("STOP"));
        Label3.refresh();
        Command3.setVisible(true);
        Command2.setVisible(false);
    };
    Command3.onClick = [this] { closeWindow(); };
    closeBy(Command3);
}

void malaview::PreviewOverallList() {
    ListPrint::preview(*this);
}

// Returns to mala when that window is still shown, and to malasp otherwise. After unload() only
// app is used, no member of this form.
void malaview::closeWindow() {
    auto& app = Application::current();
    PlannerSound::PlayFormClickSound();
    Label3.setCaption(QString());
    app.get<Hauptmaske>().show();
    unload();
    auto& m = app.get<mala>();
    if (m.isShown())
        m.show();
    else
        app.get<malasp>().show();
}

} // namespace orbendal
