#pragma once

#include "platform/forms/Dialogs.h"

namespace plat::forms {

// The dialog seam of the running program: Qt's message, input, file, colour, font and
// print dialogs.
class QtDialogs : public Dialogs {
public:
    int msgBox(const QString& prompt, int buttons, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    bool commonDialog(CommonDialogKind kind, CommonDialogState& state) override;

    // An old filter text ("Text (*.txt)|*.txt|Alle|*.*") as Qt's name filters; a
    // description that already ends in its patterns keeps them once.
    static QStringList nameFilters(const QString& filter);
};

} // namespace plat::forms
