#pragma once

#include "platform/forms/Dialogs.h"

#include <QFont>
#include <memory>

class QCheckBox;
class QFileDialog;
class QInputDialog;
class QMessageBox;

namespace plat::forms {

// The dialog seam of the running program: Qt's message, input, file, colour, font and
// print dialogs.
class QtDialogs : public Dialogs {
public:
    int msgBox(const QString& prompt, int buttons, const QString& title) override;
    // The message box msgBox shows, not yet shown: its title, text, icon and buttons with
    // the default and escape button of the style, at least as wide as its title.
    static std::unique_ptr<QMessageBox> messageBox(const QString& prompt, int buttons, const QString& title);
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    // The input box inputBox shows, not yet shown: its title, prompt and text, at least as
    // wide as its title.
    static std::unique_ptr<QInputDialog> inputDialog(const QString& prompt, const QString& title,
                                                     const QString& defaultText);
    bool commonDialog(CommonDialogKind kind, CommonDialogState& state) override;

    // The buttons' texts of a message box of this style, in the program's language.
    static QStringList buttonTexts(int buttons);
    // An old filter text ("Text (*.txt)|*.txt|Alle|*.*") as Qt's name filters; a
    // description that already ends in its patterns keeps them once.
    static QStringList nameFilters(const QString& filter);
    // Sets up Qt's own open or save dialog from the state, in the program's locale (the
    // default locale: its dates and its read-only box too). Returns the read-only box when
    // the dialog offers one.
    static QCheckBox* prepareFileDialog(QFileDialog& dialog, CommonDialogKind kind,
                                        const CommonDialogState& state);
    // The font the font dialog opens on: a name the system lacks opens on its stand-in.
    static QFont dialogFont(const CommonDialogState& state);
    // The name kept after the dialog: the old name while its stand-in stays chosen.
    static QString chosenFontName(const QString& before, const QFont& opened, const QFont& chosen);
};

} // namespace plat::forms
