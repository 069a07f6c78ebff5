#pragma once

#include "platform/forms/Control.h"

#include <QImage>

class QAbstractButton;

namespace plat::forms {

// Command button and 3-D command button: Caption, Picture, Default, Cancel. Click comes
// from the mouse, from space on the focused button, from Enter (Default) and Escape
// (Cancel) on its window, and from Value = true written by code.
class CommandButton : public Control {
public:
    CommandButton(Form& form, const ControlDesign& design, QWidget* parent);

    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    QImage picture() const { return picture_; }
    void setPicture(const QImage& picture);
    bool loadPicture(const QString& path); // false (picture unchanged) when unreadable
    bool isDefault() const { return default_; }
    void setDefault(bool on) { default_ = on; }
    bool isCancel() const { return cancel_; }
    void setCancel(bool on) { cancel_ = on; }
    // Value = true clicks the button.
    void setValue(bool on);

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void click() override;
    bool defaultKeyDown(int keyCode, int shift) override;
    void applyDesign(const ControlDesign& design) override;

private:
    QAbstractButton* button() const;
    QString caption_;
    QImage picture_;
    bool default_ = false;
    bool cancel_ = false;
};

} // namespace plat::forms
