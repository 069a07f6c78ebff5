#pragma once

#include "platform/forms/ScriptedDialogs.h"

#include <QString>
#include <functional>

class QComboBox;
class QDialog;
class QPrintDialog;
class QTabWidget;
class QWidget;

namespace plat::forms {
class Application;
}

namespace suite::test {

// Qt's own print dialog in a test, set with a user's clicks and keys. The program's dialog
// seam shows Qt's dialog for the printer dialog and answers every other question from its
// script, as the test base's seam does:
//
//   const bool answered = inQtsPrintDialog(forms(), [&] { typeKey(at("Text1"), Qt::Key_F7); },
//                                          [](QPrintDialog& dialog) { ... clicks ... });
class WithQtsPrintDialog : public plat::forms::ScriptedDialogs {
public:
    bool commonDialog(plat::forms::CommonDialogKind kind, plat::forms::CommonDialogState& state) override;
};

// How the user leaves Qt's print dialog: "Drucken", and "Ja" to Qt's own question whether a
// PDF file that is there may be overwritten (Replace), or "Abbrechen".
enum class LeaveTheDialog { Print, Replace, Cancel };

// Gives the program a fresh seam with Qt's print dialog (the test's dialogs() from then on),
// runs open() (the user's command that shows the dialog), act() on the dialog when it stands,
// and leaves it. False when the dialog did not come. A question of Qt's that the way out does
// not expect fails the test and is answered "Nein" (the dialog then cancelled).
bool inQtsPrintDialog(plat::forms::Application& app, const std::function<void()>& open,
                      const std::function<void(QPrintDialog&)>& act,
                      LeaveTheDialog leave = LeaveTheDialog::Print);

// The PDF file chosen in Qt's print dialog as a user chooses it: the last entry of the printer
// list, the file's name typed over the one offered.
void chooseAPdfFile(QPrintDialog& dialog, const QString& pdf);
// What Qt's print dialog offers of the selection as it stands: whether the user sees it (and
// can choose it), and whether it is chosen.
struct SelectionOffered {
    bool offered = false;
    bool chosen = false;
};
SelectionOffered selectionIn(QPrintDialog& dialog);
// "Alle" clicked where the dialog offers it beside the selection.
void chooseAll(QPrintDialog& dialog);

// The choices of Qt's print dialog below its printer ("Optionen >>"), opened by a click when
// they are closed.
void openTheOptions(QPrintDialog& dialog);
// The tab that shows the widget, clicked as a user clicks it.
void showTabOf(QTabWidget& tabs, QWidget& widget);
// The queue's properties ("Eigenschaften") opened by a click, act() done on them, then "OK"
// (or "Abbrechen", confirm false).
void inTheProperties(QPrintDialog& dialog, const std::function<void(QDialog&)>& act, bool confirm = true);
// The list of the queue's own option that offers this entry, in the properties' last tab.
QComboBox* queueOptionOffering(QDialog& properties, const QString& entry);

} // namespace suite::test
