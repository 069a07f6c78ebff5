#pragma once

#include "platform/forms/ControlAccess.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace velmora::settings::test {

// Controls as a table of "Window.control(i).Property" values. Only controls that were
// declared exist; everything else is missing, as a window that is not built yet.
class FakeControls : public plat::forms::ControlAccess {
public:
    static QString key(const plat::forms::ControlRef& ref, const QString& property) {
        return ref.path() + QLatin1Char('.') + property;
    }
    // Declares a control property with its current value.
    void put(const QString& path, const QVariant& value) { values[path] = value; }
    QVariant value(const QString& path) const { return values.value(path); }
    bool has(const QString& path) const { return values.contains(path); }

    std::optional<QVariant> get(const plat::forms::ControlRef& ref, const QString& property) override {
        const auto it = values.find(key(ref, property));
        if (it == values.end())
            return std::nullopt;
        return *it;
    }
    bool set(const plat::forms::ControlRef& ref, const QString& property, const QVariant& value) override {
        const QString k = key(ref, property);
        if ((!autoCreate && !values.contains(k)) || refused.contains(k))
            return false;
        values[k] = value;
        writes << k + QLatin1Char('=') + value.toString();
        return true;
    }
    void unload(const QString& window) override { unloaded << window; }
    void fitToScreen(const QString& window) override { fitted << window; }
    bool loadPicture(const plat::forms::ControlRef& ref, const QString& path) override {
        pictures << ref.path() + QLatin1Char('=') + path;
        return !unreadablePictures.contains(path);
    }
    void repaint(const plat::forms::ControlRef& ref) override { repainted << ref.path(); }

    bool autoCreate = false; // every control written to exists
    QMap<QString, QVariant> values;
    QSet<QString> refused;
    QSet<QString> unreadablePictures;
    QStringList writes, unloaded, pictures, repainted, fitted;
};

} // namespace velmora::settings::test
