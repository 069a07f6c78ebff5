/*
 * Moves the dialer's values between dialer.cfg and the controls named in the item table of
 * DialerSettingsFile. Loading has two steps: the file fills vm().DialerValues, then the first
 * count items go into their controls, so the count returned by the read must be handed to the
 * apply step. Saving takes the values straight from the controls and leaves vm().DialerValues
 * alone.
 */
#include "velmora/phone/DialerSettings.h"

#include "platform/forms/Application.h"
#include "platform/system/Folders.h"
#include "velmora/core/Velmora.h"
#include "velmora/phone/DialerSettingsFile.h"

namespace velmora {

using namespace plat::forms;
using Item = DialerSettingsFile::Item;
using Kind = DialerSettingsFile::Kind;

namespace {
QString path(const QString& folder) {
    return plat::sys::Folders::join(folder, QString::fromLatin1(DialerSettingsFile::FileName));
}

// Takes the two words in upper or lower case and the numbers -1 and 0; other text, an empty string
// included, gives nullopt, and apply() then leaves the control unchanged.
std::optional<bool> truth(const QString& v) {
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || v == QLatin1String("-1"))
        return true;
    if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || v == QLatin1String("0"))
        return false;
    return std::nullopt;
}

void apply(const Item& item, const QString& v) {
    Form* f = Application::current().byName(QString::fromLatin1(item.window));
    if (!f)
        return;
    const QLatin1String control(item.control);
    if (item.kind == Kind::Twips) {
        bool ok = false;
        const double twips = v.trimmed().toDouble(&ok);
        if (!ok)
            return;
        if (control == QLatin1String("@Top"))
            f->setTop(twips);
        else
            f->setLeft(twips);
        return;
    }
    Control* c = f->control(control);
    if (!c)
        return;
    if (item.kind == Kind::Text) {
        c->set(QStringLiteral("Text"), v);
    } else if (const auto on = truth(v)) {
        // Both check box kinds are given 1 or 0 here, other controls a bool.
        if (c->kind() == plat::forms::Kind::CheckBox || c->kind() == plat::forms::Kind::Check3D)
            c->set(QStringLiteral("Value"), *on ? 1 : 0);
        else
            c->set(QStringLiteral("Value"), *on);
    }
}

// An item without a window, or whose window or control is not found, gives an empty string, which
// write() turns into an empty text, false or 0 depending on its kind.
QString collect(const Item& item) {
    if (!item.window[0])
        return {};
    Form* f = Application::current().byName(QString::fromLatin1(item.window));
    if (!f)
        return {};
    const QLatin1String control(item.control);
    if (item.kind == Kind::Twips)
        return QString::number(qRound(control == QLatin1String("@Top") ? f->top() : f->left()));
    Control* c = f->control(control);
    if (!c)
        return {};
    if (item.kind == Kind::Text)
        return c->get(QStringLiteral("Text")).toString();
    const QVariant v = c->get(QStringLiteral("Value"));
    return v.toInt() != 0 || v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

int DialerSettings::ReadDialerSettings(const QString& folder) {
    return DialerSettingsFile::read(path(folder), vm().DialerValues);
}

void DialerSettings::ApplyDialerValues(int count) {
    // The running number comes last, so its change rule sees the other boxes filled.
    const auto& values = vm().DialerValues;
    for (const Item& item : DialerSettingsFile::items())
        if (item.applied && item.number <= count)
            apply(item, values[size_t(item.number)]);
}

bool DialerSettings::WriteDialerSettings(const QString& folder, QString* error) {
    DialerSettingsFile::Values values;
    for (const Item& item : DialerSettingsFile::items())
        values[size_t(item.number)] = collect(item);
    return DialerSettingsFile::write(path(folder), values, error);
}

// A missing file makes the read return 0, so no item passes the count test and the controls stay
// as they are.
void DialerSettings::DefaultConfig() {
    ApplyDialerValues(ReadDialerSettings(plat::sys::Folders::programDir()));
}

} // namespace velmora
