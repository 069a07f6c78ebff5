/*
 * Reads, writes and acts on windows and controls by name, looking the target up afresh in each
 * call and keeping no pointer between calls. In get() and set() an empty control name means the
 * window itself; otherwise findControl() goes from the window to the control. A lookup that gives
 * null ends as nullopt or false, or does nothing.
 */
#include "platform/forms/FormsControlAccess.h"

#include "platform/forms/Application.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Image.h"
#include "platform/forms/PictureBox.h"
#include "platform/system/Folders.h"

namespace plat::forms {

namespace {

Control* findControl(const ControlRef& ref) {
    Form* form = Application::current().byName(ref.window);
    return form ? form->control(ref.objectName()) : nullptr;
}

} // namespace

std::optional<QVariant> FormsControlAccess::get(const ControlRef& ref, const QString& property) {
    QVariant v;
    if (ref.control.isEmpty()) {
        Form* form = Application::current().byName(ref.window);
        if (!form)
            return std::nullopt;
        v = form->get(property);
    } else if (Control* c = findControl(ref)) {
        v = c->get(property);
    }
    // An invalid value stands for a control not found as well as for a property that gave nothing.
    return v.isValid() ? std::optional<QVariant>(v) : std::nullopt;
}

bool FormsControlAccess::set(const ControlRef& ref, const QString& property, const QVariant& value) {
    if (ref.control.isEmpty()) {
        Form* form = Application::current().byName(ref.window);
        return form && form->set(property, value);
    }
    Control* c = findControl(ref);
    return c && c->set(property, value);
}

void FormsControlAccess::unload(const QString& window) {
    auto& app = Application::current();
    // Looks among the loaded windows only, so that a request to unload does not first load the
    // window.
    if (Form* form = app.loadedByName(window))
        app.unload(*form);
}

void FormsControlAccess::fitToScreen(const QString& window) {
    if (Form* form = Application::current().loadedByName(window))
        form->fitToScreen();
}

bool FormsControlAccess::loadPicture(const ControlRef& ref, const QString& path) {
    Control* c = findControl(ref);
    const QString file = plat::sys::Folders::normalize(path);
    // A cast of null gives null, so a control not found passes both casts and ends at false.
    if (auto* image = dynamic_cast<Image*>(c)) {
        // An empty path clears the picture and succeeds; a file that does not load clears it too,
        // but gives false.
        if (path.isEmpty() || !image->loadPicture(file)) {
            image->setPicture(QImage());
            return path.isEmpty();
        }
        return true;
    }
    if (auto* box = dynamic_cast<PictureBox*>(c)) {
        const QImage picture = path.isEmpty() ? QImage() : QImage(file);
        box->setPicture(picture);
        return path.isEmpty() || !picture.isNull();
    }
    return false;
}

void FormsControlAccess::repaint(const ControlRef& ref) {
    if (Control* c = findControl(ref))
        c->refresh();
}

} // namespace plat::forms
