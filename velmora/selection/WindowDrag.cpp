/*
 * Lets a form be dragged by its own surface or by one control: the press point is remembered, and
 * each move shifts the form by the distance from it.
 */
#include "velmora/selection/WindowDrag.h"

#include "platform/forms/Form.h"

#include <memory>

namespace velmora {

namespace {
template <class Handle>
void dragBy(plat::forms::Form& form, Handle& handle, void (*afterMove)(plat::forms::Form&)) {
    struct State {
        bool dragging = false;
        double x = 0, y = 0;
    };
    // Shared by the three handlers, which outlive this call.
    auto state = std::make_shared<State>();
    handle.onMouseDown = [state](int, int, double x, double y) { *state = {true, x, y}; };
    handle.onMouseMove = [&form, state, afterMove](int, int, double x, double y) {
        // Pressed at x 100 and moved to x 130, a form at left 1000 goes to 1030.
        if (state->dragging)
            form.move(form.left() + x - state->x, form.top() + y - state->y);
        if (afterMove)
            afterMove(form);
    };
    handle.onMouseUp = [state](int, int, double, double) { state->dragging = false; };
}
} // namespace

void WindowDrag::install(plat::forms::Form& form, void (*afterMove)(plat::forms::Form&)) {
    dragBy(form, form, afterMove);
}

void WindowDrag::install(plat::forms::Form& form, plat::forms::Control& handle) {
    dragBy(form, handle, nullptr);
}

} // namespace velmora
