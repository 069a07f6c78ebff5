/*
 * Shows one control class as either of two widgets: a label for a panel, a group box for the other
 * kinds. The widget is chosen once, on construction, and the later casts rely on kind_ still
 * naming the same choice. Caption writes go through setCaption(), which lets a held text stand
 * before the written one. Alignment and bevels are stored first and then drawn together by
 * restyle().
 */
#include "platform/forms/Frame.h"

#include "platform/forms/CaptionLabel.h"
#include "platform/forms/PropertyName.h"

#include <QGroupBox>
#include <QLabel>

namespace plat::forms {

namespace {
bool isPanel(Kind k) {
    return k == Kind::Panel3D;
}

// A panel is a framed label (its caption sits inside, e.g. as an info bar or a notice): a
// caption longer than its line breaks between words like a label's; a frame is a group box
// with the caption on its border.
QWidget* makeFrame(const ControlDesign& design, QWidget* parent) {
    if (isPanel(design.kind)) {
        auto* l = new CaptionLabel(parent, false);
        // Plain text, so that a caption such as "<b>" is shown as written and not read as markup.
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        return l;
    }
    return new QGroupBox(parent);
}
} // namespace

Frame::Frame(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, makeFrame(design, parent)) {
    foreColor_ = vbButtonText;
    backColor_ = vbButtonFace;
    // The field starts at 7, centre middle, which suits a panel; the other kinds start with the
    // caption at the left.
    if (!isPanel(kind_))
        alignment_ = 0;
}

void Frame::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    // A negative alignment leaves the value set by the constructor.
    if (design.alignment >= 0)
        alignment_ = design.alignment;
    setCaption(QString::fromUtf8(design.caption));
    restyle();
}

void Frame::holdCaptionTo(std::function<QString()> held) {
    heldCaption_ = std::move(held);
    reapplyCaption();
}

void Frame::reapplyCaption() {
    setCaption(written_);
}

void Frame::reapplyHolds() {
    Control::reapplyHolds();
    if (heldCaption_)
        reapplyCaption();
}

void Frame::setCaption(const QString& text) {
    // Kept even while a hold hides it. If code writes "Ready" while the hold gives "Saving", the
    // caption is "Saving"; once the hold gives "", reapplyCaption() brings "Ready" back. An empty
    // held text therefore cannot blank the caption.
    written_ = text;
    const QString held = heldCaption_ ? heldCaption_() : QString();
    caption_ = held.isEmpty() ? text : held;
    const QString& shown = caption_;
    if (isPanel(kind_))
        static_cast<QLabel*>(widget_)->setText(shown);
    else
        static_cast<QGroupBox*>(widget_)->setTitle(shown);
}

void Frame::setAlignment(int a) {
    alignment_ = a;
    restyle();
}

void Frame::setBevelOuter(int b) {
    bevelOuter_ = b;
    restyle();
}

void Frame::setBevelInner(int b) {
    bevelInner_ = b;
    restyle();
}

void Frame::setBevelWidth(int w) {
    bevelWidth_ = std::max(0, w);
    restyle();
}

void Frame::restyle() {
    // Caption alignment 0..8: left (0..2), right (3..5), centre (6..8), each top, middle, bottom.
    const int column = alignment_ / 3;
    // Alignment 5, for example, gives 5 / 3 = 1, right, and below 5 % 3 = 2, bottom.
    const Qt::Alignment h = column == 0 ? Qt::AlignLeft : column == 1 ? Qt::AlignRight : Qt::AlignHCenter;
    // A group box takes just the horizontal part; row and bevels have no effect on it.
    if (!isPanel(kind_)) {
        static_cast<QGroupBox*>(widget_)->setAlignment(h);
        return;
    }
    auto* l = static_cast<QLabel*>(widget_);
    const int row = alignment_ % 3;
    l->setAlignment(h | (row == 0 ? Qt::AlignTop : row == 1 ? Qt::AlignVCenter : Qt::AlignBottom));
    l->setFrameShape(bevelOuter_ == 0 && bevelInner_ == 0 ? QFrame::NoFrame : QFrame::Panel);
    l->setFrameShadow(bevelOuter_ == 1 ? QFrame::Sunken : QFrame::Raised);
    // A width of 0 still draws a line of 1; the frame goes away only when both bevels are 0.
    l->setLineWidth(std::max(1, bevelWidth_));
}

QVariant Frame::get(const QString& p, int index) const {
    if (is(p, "Caption"))
        return caption_;
    if (is(p, "Alignment"))
        return alignment_;
    if (is(p, "BevelOuter"))
        return bevelOuter_;
    if (is(p, "BevelInner"))
        return bevelInner_;
    if (is(p, "BevelWidth"))
        return bevelWidth_;
    return Control::get(p, index);
}

bool Frame::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Caption"))
        setCaption(v.toString());
    else if (is(p, "Alignment"))
        setAlignment(v.toInt());
    else if (is(p, "BevelOuter"))
        setBevelOuter(v.toInt());
    else if (is(p, "BevelInner"))
        setBevelInner(v.toInt());
    else if (is(p, "BevelWidth"))
        setBevelWidth(v.toInt());
    else
        return Control::set(p, v, index);
    return true;
}

} // namespace plat::forms
