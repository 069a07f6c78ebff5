#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

#include <QStringList>

namespace plat::forms::test {

// A small window with one control of most kinds, written the way the programs write
// theirs. Every raised event is noted in `events` as "control.Event".
class Testmaske : public Form {
public:
    Testmaske();
    ~Testmaske() override;

    QStringList events;
    static int destroyed; // how many instances were destroyed so far

    TextBox& Text1 = ctl<TextBox>("Text1");
    Label& Label1 = ctl<Label>("Label1");
    CheckBox& Check1 = ctl<CheckBox>("Check1");
    ListBox& List1 = ctl<ListBox>("List1");
    ComboBox& Combo1 = ctl<ComboBox>("Combo1");
    CommandButton& cmdOk = ctl<CommandButton>("cmdOk");
    CommandButton& cmdAbbrechen = ctl<CommandButton>("cmdAbbrechen");
    Timer& Timer1 = ctl<Timer>("Timer1");
    PictureBox& Picture1 = ctl<PictureBox>("Picture1");
    CommonDialog& CMDialog1 = ctl<CommonDialog>("CMDialog1");
    ControlArray<TextBox> feld{*this, "feld"};
    ControlArray<OptionButton> opt{*this, "opt"};
};

// A second window, shown modally by the tests.
class Zweitmaske : public Form {
public:
    Zweitmaske();
    TextBox& Eingabe = ctl<TextBox>("Eingabe");
    CommandButton& cmdOk = ctl<CommandButton>("cmdOk");
    QStringList events;
};

} // namespace plat::forms::test
