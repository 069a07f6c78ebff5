#pragma once

#include "platform/forms/Control.h"

class QRadioButton;

namespace plat::forms {

// Option button and 3-D option: one of a group is on; the group is every option in the
// same container. Value = true from code or a click switches the others of the group off
// and raises Click on the one switched on (not when it was on already).
class OptionButton : public Control {
public:
    OptionButton(Form& form, const ControlDesign& design, QWidget* parent);

    bool value() const { return value_; }
    void setValue(bool on);
    QString caption() const { return caption_; }
    void setCaption(const QString& text);

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void click() override;
    bool defaultKeyDown(int keyCode, int shift) override;
    void applyDesign(const ControlDesign& design) override;

private:
    QRadioButton* radio() const;
    bool value_ = false;
    QString caption_;
};

} // namespace plat::forms
