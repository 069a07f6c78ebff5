#pragma once

#include "platform/forms/Form.h"

namespace velmora {

// The label layout window: one label sheet's values in its controls, read by everything
// that prints labels. Here it holds the values with their initial state; the layout
// dialog's commands build on it.
class etiquet : public plat::forms::Form {
public:
    etiquet();
};

} // namespace velmora
