/*
 * Represents a menu item by a QAction in place of a widget. applyDesign fills the action, attach
 * puts it on the menu bar or into the parent's QMenu, and that QMenu is made when subMenu is first
 * called. A choice by the user arrives through the action's triggered signal, while click() raises
 * the same event directly. As Control gets a null widget, the state is kept here and in the
 * action.
 */
#include "platform/forms/Menu.h"

#include "platform/forms/Form.h"
#include "platform/forms/PropertyName.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace plat::forms {

Menu::Menu(Form& form, const ControlDesign& design, QWidget*) : Control(form, design, nullptr) {
    action_ = new QAction(&form);
    action_->setObjectName(fullName());
    QObject::connect(action_, &QAction::triggered, action_, [this] { raise("Click", onClick); });
}

Menu::~Menu() {
    // menu_ was made without a parent, so it has to be deleted here. action_ belongs to the form,
    // and Qt takes it off the form's children when it is deleted.
    delete menu_;
    delete action_;
}

void Menu::applyDesign(const ControlDesign& design) {
    tag_ = QString::fromUtf8(design.tag);
    setCaption(QString::fromUtf8(design.caption));
    setShortcut(QString::fromUtf8(design.shortcut));
    setChecked(design.checked);
    setEnabled(design.enabled);
    setVisible(design.visible);
}

void Menu::attach(Menu* parent) {
    if (parent)
        parent->subMenu()->addAction(action_);
    else
        form_.ensureMenuBar()->addAction(action_);
}

QMenu* Menu::subMenu() {
    if (!menu_) {
        menu_ = new QMenu(caption_);
        action_->setMenu(menu_);
    }
    return menu_;
}

void Menu::setCaption(const QString& text) {
    caption_ = text;
    // Set on each change, so a separator given another caption becomes an ordinary item again.
    action_->setSeparator(text == QLatin1String("-"));
    action_->setText(text);
}

void Menu::setChecked(bool on) {
    checked_ = on;
    // Once checkable, the action stays so when the check is taken off; an item never checked is
    // not made checkable.
    action_->setCheckable(on || action_->isCheckable());
    action_->setChecked(on);
}

void Menu::setShortcut(const QString& keys) {
    shortcut_ = keys;
    action_->setShortcut(QKeySequence(keys));
    action_->setShortcutContext(Qt::WindowShortcut);
}

void Menu::setVisible(bool on) {
    visible_ = on;
    action_->setVisible(on);
}

void Menu::setEnabled(bool on) {
    action_->setEnabled(on);
}

bool Menu::enabled() const {
    return action_->isEnabled();
}

void Menu::click() {
    // The call does not pass through the action, so Qt's own refusal of disabled or hidden items
    // does not apply and is repeated here.
    if (!enabled() || !visible_ || isSeparator())
        return;
    raise("Click", onClick);
}

QVariant Menu::get(const QString& p, int index) const {
    if (is(p, "Caption"))
        return caption_;
    if (is(p, "Checked"))
        return checked_;
    if (is(p, "Shortcut"))
        return shortcut_;
    if (is(p, "Visible"))
        return visible_;
    if (is(p, "Enabled"))
        return enabled();
    if (is(p, "Tag"))
        return tag_;
    if (is(p, "Name"))
        return name_;
    if (is(p, "Index"))
        return index_;
    return {};
}

bool Menu::set(const QString& p, const QVariant& v, int) {
    if (is(p, "Caption"))
        setCaption(v.toString());
    else if (is(p, "Checked"))
        setChecked(v.toBool());
    else if (is(p, "Shortcut"))
        setShortcut(v.toString());
    else if (is(p, "Visible"))
        setVisible(v.toBool());
    else if (is(p, "Enabled"))
        setEnabled(v.toBool());
    else if (is(p, "Tag"))
        setTag(v.toString());
    else
        return false;
    return true;
}

} // namespace plat::forms
