#pragma once

#include "platform/shared/PasswordWindow.h"

namespace orbendal {

// The planner's password window: the shared window with Plenvo.pwd in the working folder.
class senha : public plat::shared::PasswordWindow {
public:
    senha();

    // Start-up: asks for the password of Plenvo.pwd in workDir in check mode. False when
    // the program must end.
    static bool AskPassword(const QString& workDir);
    // The main window's password button: the dialog in change mode, without the end
    // button; the stored password must be typed before it can be changed or deleted.
    static void ChangePassword(const QString& workDir);

protected:
    QString workDir() const override { return workDir_; }
    int dialogMode() const override { return mode_; }
    bool soundsOn() const override;
    void deletePassword() override;
    QString hintFor(const QString& control) const override;

private:
    QString workDir_;
    int mode_ = 0;
};

} // namespace orbendal
