#pragma once

#include "platform/forms/ListBox.h"

namespace plat::forms {

// Drive list: Linux has one root, so it lists "/" only; Drive reads "/" and writing any
// drive is accepted and changes nothing.
class DriveListBox : public ListBox {
public:
    DriveListBox(Form& form, const ControlDesign& spec, QWidget* parent);
    QString drive() const { return QStringLiteral("/"); }
    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
};

} // namespace plat::forms
