#pragma once

#include "platform/forms/Control.h"

class QLabel;

namespace plat::forms {

// Label: Caption (writing a different caption raises Change), Alignment, AutoSize,
// BackStyle (0 transparent), BorderStyle, WordWrap. A label of fixed size breaks its
// caption between words to its width, as the old labels did; WordWrap only decides how
// an AutoSize label grows. A caption that still does not fit is drawn smaller until it
// does (see CaptionLabel); FontSize stays the label's own.
class Label : public Control {
public:
    Label(Form& form, const ControlDesign& design, QWidget* parent);

    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    int alignment() const { return alignment_; }
    void setAlignment(int a);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    int backStyle() const { return backStyle_; }
    void setBackStyle(int s);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    void setBackColor(OleColor c) override;

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void applyDesign(const ControlDesign& design) override;

private:
    QLabel* label() const;
    void fitToText();
    void applyWrap();
    QString caption_;
    int alignment_ = 0;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    int backStyle_ = 1;
};

} // namespace plat::forms
