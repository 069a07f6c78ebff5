#pragma once

#include "platform/print/RecordingSurface.h"

#include <functional>

namespace suite::test {

// A printer that lets a test act as each page begins.
class WatchingSurface : public plat::print::RecordingSurface {
public:
    std::function<void()> onPage;

protected:
    bool startPage() override {
        if (onPage)
            onPage();
        return RecordingSurface::startPage();
    }
};

} // namespace suite::test
