#pragma once

#include "platform/shared/PasswordWindow.h"

namespace velmora {

// The address book's password window: the shared window with lumet.pwd in the working
// folder, the mode from PasswordDialogMode and the sound switch of the settings window.
class senha : public plat::shared::PasswordWindow {
public:
    senha();

    // Start-up and database switch: asks for the password of the working folder in check
    // mode. False when the program must end.
    static bool AskPassword();
    // Switching to another database: asks for the password of that folder. True only
    // after a right password; a cancelled window gives false and the program goes on.
    static bool CheckPasswordOf(const QString& folder);

protected:
    QString workDir() const override;
    int dialogMode() const override;
    bool soundsOn() const override;
    bool guardsStart() const override { return folder_.isEmpty(); }

private:
    QString folder_; // the folder asked for instead of the working folder
};

} // namespace velmora
