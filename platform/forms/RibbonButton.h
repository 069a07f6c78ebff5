#pragma once

#include "platform/forms/Control.h"

#include <QImage>

class QToolButton;

namespace plat::forms {

// Toggle (ribbon) button: Value on/off, GroupNumber (0 = free toggle; buttons of one
// non-zero group in one container behave as options). A change of Value raises Click.
class RibbonButton : public Control {
public:
    RibbonButton(Form& form, const ControlDesign& design, QWidget* parent);

    bool value() const { return value_; }
    void setValue(bool on);
    int groupNumber() const { return groupNumber_; }
    void setGroupNumber(int g) { groupNumber_ = g; }
    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    QImage picture() const { return picture_; }
    void setPicture(const QImage& picture);

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void click() override;
    void applyDesign(const ControlDesign& design) override;

private:
    QToolButton* tool() const;
    bool value_ = false;
    int groupNumber_ = 0;
    QString caption_;
    QImage picture_;
};

} // namespace plat::forms
