#pragma once

#include "platform/forms/Constants.h"
#include "platform/forms/Units.h"
#include "platform/print/PrintChoices.h"

#include <QString>

namespace plat::forms {

class Form;

enum class CommonDialogKind { Open, Save, Color, Font, Printer };

// The properties of the common dialog, in and out.
struct CommonDialogState {
    QString fileName;    // full path chosen (in: preset)
    QString dialogTitle; // "" = the dialog's usual title
    QString filter;      // "Text (*.txt)|*.txt|Alle (*.*)|*.*"
    int filterIndex = 1; // 1-based, in and out
    qint64 flags = 0;
    QString initDir;
    QString defaultExt;
    OleColor color = 0;
    QString fontName;
    double fontSize = 0;
    bool fontBold = false, fontItalic = false, fontUnderline = false, fontStrikethru = false;
    // The printer dialog's: where the documents go (a printer, or the PDF file chosen instead)
    // and how, copies included.
    plat::print::PrintChoices print;
    // In: the printer dialog offers printing the selection, preselected; out: the user kept
    // it rather than the whole document. No other dialog offers a part of a document.
    bool selection = false;
};

// The one seam for everything that asks the user. The program uses QtDialogs; tests use
// ScriptedDialogs, which answers from a script and never blocks.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // buttons: vbOKOnly.. + icon + default button; title already filled in by the caller.
    // Returns vbOK..vbNo.
    virtual int msgBox(const QString& prompt, int buttons, const QString& title) = 0;
    // "" when cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // false when cancelled; state holds the answer otherwise.
    virtual bool commonDialog(CommonDialogKind kind, CommonDialogState& state) = 0;
    // A window is shown modally. True when the seam handled it (tests: a scripted action
    // on the window); false lets the runtime run the nested event loop.
    virtual bool runModal(Form& form) { return false; }
};

// The old MsgBox and InputBox, through the running program's seam. A message box without
// a title shows the program's title.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

} // namespace plat::forms
