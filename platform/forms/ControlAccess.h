#pragma once

#include "platform/forms/ControlRef.h"

#include <QVariant>
#include <optional>

namespace plat::forms {

// How the settings reach the windows: by window and control name. A window or control
// that does not exist (yet) gives nothing on reading and refuses a write, so the writer
// and the applier can go on with the other items.
class ControlAccess {
public:
    virtual ~ControlAccess() = default;

    // Property of a control (Text, Caption, Value, BackColor, Top ...); nothing when the
    // window, the control or the property is missing.
    virtual std::optional<QVariant> get(const ControlRef& ref, const QString& property) = 0;
    // Writes a property (raising the control's events); false when refused.
    virtual bool set(const ControlRef& ref, const QString& property, const QVariant& value) = 0;
    // Unloads a window when it is loaded; a window that is not loaded stays so.
    virtual void unload(const QString& window) = 0;
    // Moves a loaded window into the screen it opens on, once its place and size are in.
    virtual void fitToScreen(const QString& window) = 0;
    // Loads a picture file into an image or picture box; false when it cannot be loaded
    // (the box is emptied then). An empty path empties the box.
    virtual bool loadPicture(const ControlRef& ref, const QString& path) = 0;
    // Repaints a control at once (status texts during long work).
    virtual void repaint(const ControlRef& ref) = 0;
};

} // namespace plat::forms
