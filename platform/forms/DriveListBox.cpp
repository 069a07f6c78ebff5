#include "platform/forms/DriveListBox.h"

#include "platform/forms/PropertyName.h"

namespace plat::forms {

DriveListBox::DriveListBox(Form& form, const ControlDesign& spec, QWidget* parent)
    : ListBox(form, spec, parent) {
    addItem(QStringLiteral("/"));
    listIndex_ = 0;
    syncItems();
}

QVariant DriveListBox::get(const QString& p, int index) const {
    if (is(p, "Drive"))
        return drive();
    return ListBox::get(p, index);
}

bool DriveListBox::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Drive"))
        return true;
    return ListBox::set(p, v, index);
}

} // namespace plat::forms
