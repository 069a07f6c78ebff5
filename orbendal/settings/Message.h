#pragma once

#include "platform/shared/NoticeWindow.h"

namespace orbendal {

// The planner's timed notice window.
class Message : public plat::shared::NoticeWindow {
public:
    Message();
};

} // namespace orbendal
