#include "velmora/selection/WindowDrag.h"

#include "platform/forms/Form.h"

#include <memory>

namespace velmora {

void WindowDrag::install(plat::forms::Form& form, void (*afterMove)(plat::forms::Form&)) {
    struct State {
        bool dragging = false;
        double x = 0, y = 0;
    };
    auto state = std::make_shared<State>();
    form.onMouseDown = [state](int, int, double x, double y) { *state = {true, x, y}; };
    form.onMouseMove = [&form, state, afterMove](int, int, double x, double y) {
        if (state->dragging)
            form.move(form.left() + x - state->x, form.top() + y - state->y);
        if (afterMove)
            afterMove(form);
    };
    form.onMouseUp = [state](int, int, double, double) { state->dragging = false; };
}

} // namespace velmora
