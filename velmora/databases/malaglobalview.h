#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

namespace velmora {

// The list of known databases. Shown modally in one of two modes its caller sets up:
// choosing ("Öffnen" visible; a pick sets ChosenDbFolder and ChosenDbFile) or managing
// ("Entfernen" visible, "Öffnen" hidden). It only ever hides itself.
class malaglobalview : public plat::forms::Form {
public:
    malaglobalview();

    using Label = plat::forms::Label;
    using Button = plat::forms::CommandButton;
    plat::forms::ListBox& Schnelleauswahlliste = ctl<plat::forms::ListBox>("Schnelleauswahlliste");
    Button& Command1 = ctl<Button>("Command1");     // "Entfernen"
    Button& SSCommand2 = ctl<Button>("SSCommand2"); // "Öffnen"
    Button& SSCommand1 = ctl<Button>("SSCommand1"); // "Todos": fill again
    Button& Command3D1 = ctl<Button>("Command3D1"); // close without a choice
    plat::forms::Image& Image1 = ctl<plat::forms::Image>("Image1");
    Label& Label2 = ctl<Label>("Label2");
    Label& Label3 = ctl<Label>("Label3"); // number of lines
    Label& Label4 = ctl<Label>("Label4"); // number of the line clicked last
    Label& info = ctl<Label>("info");

    // Lists the rows of the database list again.
    void fill();

private:
    void layout();
    void centre();
    void pick();
    void closeWithoutChoice();
    void lineClicked();
    void remove();
    QString selectedText() const;
    bool hasSelection() const;

    bool dragging_ = false;
    double dragX_ = 0, dragY_ = 0;
};

} // namespace velmora
