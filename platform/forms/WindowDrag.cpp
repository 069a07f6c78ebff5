/*
 * Lets a window follow the pointer while it is dragged by its background or by one of its
 * controls, through three mouse handlers sharing one state.
 */
#include "platform/forms/WindowDrag.h"

#include "platform/forms/Form.h"

#include <memory>

namespace plat::forms {

namespace {
template <class Handle> void dragBy(Form& form, Handle& handle, void (*afterMove)(Form&)) {
    struct State {
        bool dragging = false;
        double x = 0, y = 0;
    };
    // The handlers' copies keep the state alive after this function returns.
    auto state = std::make_shared<State>();
    handle.onMouseDown = [state](int, int, double x, double y) { *state = {true, x, y}; };
    // Pressed at x 100 and now at 130, a window at left 500 goes to 530; the press point stays
    // unchanged.
    handle.onMouseMove = [&form, state, afterMove](int, int, double x, double y) {
        if (state->dragging)
            form.move(form.left() + x - state->x, form.top() + y - state->y);
        if (afterMove)
            afterMove(form);
    };
    handle.onMouseUp = [state](int, int, double, double) { state->dragging = false; };
}
} // namespace

void WindowDrag::install(Form& form, void (*afterMove)(Form&)) {
    dragBy(form, form, afterMove);
}

void WindowDrag::install(Form& form, Control& handle) {
    dragBy(form, handle, nullptr);
}

} // namespace plat::forms
