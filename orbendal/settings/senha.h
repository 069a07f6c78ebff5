#pragma once

#include "platform/shared/PasswordWindow.h"

namespace orbendal {

// The planner's password window: the shared window with Plenvo.pwd in the working folder.
class senha : public plat::shared::PasswordWindow {
public:
    senha();

    // Start-up: asks for the password in check mode. False when the program must end.
    static bool AskPassword();

protected:
    QString workDir() const override;
    int dialogMode() const override { return 0; }
    bool soundsOn() const override;
};

} // namespace orbendal
