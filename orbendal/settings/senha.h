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

protected:
    QString workDir() const override { return workDir_; }
    int dialogMode() const override { return 0; }
    bool soundsOn() const override;

private:
    QString workDir_;
};

} // namespace orbendal
