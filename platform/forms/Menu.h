#pragma once

#include "platform/forms/Control.h"

class QAction;
class QMenu;

namespace plat::forms {

// Menu item: Caption with & for the access key ("-" is a separator line), Shortcut in
// Qt's text form ("Ctrl+N", "F5"), Checked, Enabled, Visible. Items name their parent menu
// as container; top items sit on the window's menu bar. A shortcut or a choice by the user
// raises Click, like click() does; a disabled or hidden item raises nothing.
class Menu : public Control {
public:
    Menu(Form& form, const ControlDesign& design, QWidget* parent);
    ~Menu() override;

    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    bool checked() const { return checked_; }
    void setChecked(bool on);
    QString shortcut() const { return shortcut_; }
    void setShortcut(const QString& keys);
    void setVisible(bool on) override;
    void setEnabled(bool on) override;
    bool enabled() const override;
    bool isSeparator() const { return caption_ == QStringLiteral("-"); }
    QAction* action() const { return action_; }
    QMenu* subMenu(); // made on first use, for items that hold others

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void click() override;
    void applyDesign(const ControlDesign& design) override;
    // Places the item: on the menu bar, or in its parent's sub-menu.
    void attach(Menu* parent);

private:
    QString caption_;
    QString shortcut_;
    bool checked_ = false;
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;
};

} // namespace plat::forms
