#pragma once

#include "platform/shared/NoticeWindow.h"

namespace orbendal {

// The planner's notice and progress window. Its callers close it: by unloading it, by
// showing its "Beenden" button, or by starting its timer. Keys do nothing here, so a
// progress notice can only be closed by the routine that showed it.
class Message : public plat::shared::NoticeWindow {
public:
    Message();

protected:
    void keyPressed(int keyCode) override;
};

} // namespace orbendal
