#pragma once

#include "platform/forms/Control.h"

class QCheckBox;

namespace plat::forms {

// Check box and 3-D check box: Value 0 unchecked, 1 checked, 2 grayed. A change of Value,
// from code or the user, raises Click inside the writing call; the same value raises
// nothing. A user click toggles between 0 and 1.
class CheckBox : public Control {
public:
    CheckBox(Form& form, const ControlDesign& design, QWidget* parent);

    int value() const { return value_; }
    void setValue(int v);
    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    int alignment() const { return alignment_; }
    void setAlignment(int a) { alignment_ = a; }

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void click() override;
    bool defaultKeyDown(int keyCode, int shift) override;
    void applyDesign(const ControlDesign& design) override;

private:
    QCheckBox* box() const;
    int value_ = 0;
    QString caption_;
    int alignment_ = 0;
};

} // namespace plat::forms
