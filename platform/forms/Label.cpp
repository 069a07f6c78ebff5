/*
 * Keeps a text label's properties and carries them over to the CaptionLabel widget that draws it.
 * The setters store the value first and then update the widget; get and set reach them by property
 * name and leave other names to Control. Caption, AutoSize and WordWrap act together: applyWrap
 * decides whether lines break, and fitToText sizes the control to its text when AutoSize is on.
 */
#include "platform/forms/Label.h"

#include "platform/forms/CaptionLabel.h"
#include "platform/forms/PropertyName.h"

#include <QFontMetrics>
#include <QLabel>

namespace plat::forms {

namespace {

Qt::Alignment qtAlign(int a) {
    switch (a) {
    case 1:
        return Qt::AlignRight | Qt::AlignTop;
    case 2:
        return Qt::AlignHCenter | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}
} // namespace

Label::Label(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, new CaptionLabel(parent, true)) {
    foreColor_ = vbButtonText;
    backColor_ = vbButtonFace;
    // Otherwise Qt would guess the format, and a caption containing tags could be shown as rich
    // text.
    label()->setTextFormat(Qt::PlainText);
    label()->setAlignment(qtAlign(0));
    applyWrap();
}

QLabel* Label::label() const {
    return static_cast<QLabel*>(widget_);
}

void Label::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    // Stored without setCaption, so loading the design raises no Change.
    caption_ = QString::fromUtf8(design.caption);
    label()->setText(caption_);
    // A negative alignment leaves the current one in place.
    if (design.alignment >= 0)
        setAlignment(design.alignment);
    if (design.borderStyle == 1)
        label()->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void Label::setCaption(const QString& text) {
    if (text == caption_)
        return;
    caption_ = text;
    label()->setText(text);
    // Resized before Change is raised, so a handler already sees the new size.
    if (autoSize_)
        fitToText();
    raise("Change", onChange);
}

void Label::setAlignment(int a) {
    alignment_ = a;
    label()->setAlignment(qtAlign(a));
}

void Label::setAutoSize(bool on) {
    autoSize_ = on;
    applyWrap();
    if (on)
        fitToText();
}

void Label::fitToText() {
    const QFontMetrics fm(label()->font());
    // Measured without word wrap, so only line breaks in the caption itself add lines. For an
    // empty caption a space is measured instead: the width becomes 0 but the height stays that of
    // one line.
    const QSize s = fm.size(0, caption_.isEmpty() ? QStringLiteral(" ") : caption_);
    setWidth(caption_.isEmpty() ? 0 : toTwips(s.width()));
    setHeight(toTwips(s.height() + CaptionLabel::marksRoom(label()->font())));
}

void Label::setBackStyle(int s) {
    backStyle_ = s;
    widget_->setAutoFillBackground(s != 0);
    widget_->setAttribute(Qt::WA_TranslucentBackground, s == 0);
}

void Label::setBackColor(OleColor c) {
    Control::setBackColor(c);
    // A transparent label must stay unfilled when it is given a colour.
    if (backStyle_ == 0)
        widget_->setAutoFillBackground(false);
}

void Label::setWordWrap(bool on) {
    wordWrap_ = on;
    applyWrap();
}

void Label::applyWrap() {
    // Only AutoSize without WordWrap keeps lines unbroken. With both off, as at the start, the
    // caption wraps.
    label()->setWordWrap(wordWrap_ || !autoSize_);
}

QVariant Label::get(const QString& p, int index) const {
    if (is(p, "Caption"))
        return caption_;
    if (is(p, "Alignment"))
        return alignment_;
    if (is(p, "AutoSize"))
        return autoSize_;
    if (is(p, "BackStyle"))
        return backStyle_;
    if (is(p, "WordWrap"))
        return wordWrap();
    return Control::get(p, index);
}

// Values are converted, not checked: QVariant makes 0 of text that is no number, so such an
// Alignment means left.
bool Label::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Caption"))
        setCaption(v.toString());
    else if (is(p, "Alignment"))
        setAlignment(v.toInt());
    else if (is(p, "AutoSize"))
        setAutoSize(v.toBool());
    else if (is(p, "BackStyle"))
        setBackStyle(v.toInt());
    else if (is(p, "WordWrap"))
        setWordWrap(v.toBool());
    else
        return Control::set(p, v, index);
    return true;
}

} // namespace plat::forms
