#pragma once

#include "platform/shared/NoticeWindow.h"

namespace velmora {

// The address book's notice window; closing it by timeout, Esc or F5 resets the search
// flag so a running search stops.
class Message : public plat::shared::NoticeWindow {
public:
    Message();

protected:
    void resetSearchFlag() override;
};

} // namespace velmora
