#pragma once

#include "platform/forms/ControlAccess.h"

namespace plat::forms {

// ControlAccess on the running program's windows: a window by its class name (loaded on
// first touch), a control by its name through the runtime's automation.
class FormsControlAccess : public ControlAccess {
public:
    std::optional<QVariant> get(const ControlRef& ref, const QString& property) override;
    bool set(const ControlRef& ref, const QString& property, const QVariant& value) override;
    void unload(const QString& window) override;
    void fitToScreen(const QString& window) override;
    bool loadPicture(const ControlRef& ref, const QString& path) override;
    void repaint(const ControlRef& ref) override;
};

} // namespace plat::forms
