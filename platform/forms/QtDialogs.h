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
};

} // namespace plat::forms
