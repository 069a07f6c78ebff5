#pragma once

#include "platform/forms/Control.h"

namespace plat::forms {

// Frame, 3-D frame and 3-D panel: a container with a Caption. Panels add Alignment of
// the caption, BevelOuter/BevelInner (0 none, 1 inset, 2 raised), BevelWidth and
// BorderWidth; a panel's caption breaks between words and is drawn smaller where it would
// not fit otherwise, as a label's (see CaptionLabel).
class Frame : public Control {
public:
    Frame(Form& form, const ControlDesign& design, QWidget* parent);

    // The caption shown: what code wrote, unless a held text stands in for it.
    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    // Words outside the window that its code must not write over (the state of the open
    // file in a status line): while held() gives a text, that is the caption whatever code
    // writes; reapplyCaption() shows again what code wrote last once it gives "".
    void holdCaptionTo(std::function<QString()> held);
    void reapplyCaption();
    void reapplyHolds() override;
    int alignment() const { return alignment_; }
    void setAlignment(int a);
    int bevelOuter() const { return bevelOuter_; }
    int bevelInner() const { return bevelInner_; }
    int bevelWidth() const { return bevelWidth_; }
    void setBevelOuter(int b);
    void setBevelInner(int b);
    void setBevelWidth(int w);

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void applyDesign(const ControlDesign& design) override;

private:
    void restyle();
    QString caption_;
    QString written_; // as code last wrote it
    std::function<QString()> heldCaption_;
    int alignment_ = 7; // centre middle, as panels come
    int bevelOuter_ = 2, bevelInner_ = 0, bevelWidth_ = 1;
};

} // namespace plat::forms
