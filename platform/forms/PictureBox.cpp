/*
 * Keeps a picture and, once surface() is called, a drawing surface, and shows one of the two on
 * the widget. The surface starts with the picture on it and from then on is what gets painted, so
 * a later picture has to be drawn into it as well. The widget's paint event comes back through
 * paintNow(), which raises Paint once the image is on screen.
 */
#include "platform/forms/PictureBox.h"

#include "platform/forms/Picture.h"
#include "platform/forms/PropertyName.h"
#include "platform/print/ImageSurface.h"

#include <QPainter>
#include <QWidget>

namespace plat::forms {

namespace {

// Shows picture and drawing; Paint goes to the control.
class PictureWidget : public QWidget {
public:
    PictureWidget(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }
    // Null until the PictureBox constructor body runs, since the widget is made for the base class
    // first; paintEvent skips the box until then.
    PictureBox* box = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        if (box)
            box->paintNow();
    }
};

} // namespace

PictureBox::PictureBox(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, new PictureWidget(parent)) {
    static_cast<PictureWidget*>(widget_)->box = this;
    widget_->setFocusPolicy(Qt::StrongFocus);
}

// The widget is hidden and cut off before, or dies right after.
PictureBox::~PictureBox() = default;

void PictureBox::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    // An empty name loads nothing; the pointer itself must not be null, as its first character is
    // read.
    if (*design.picture)
        loadPicture(QString::fromUtf8(design.picture));
}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    // A null picture has no size to fit, so the box keeps its own.
    if (autoSize_ && !picture.isNull())
        move(left_, top_, toTwips(picture.width()), toTwips(picture.height()));
    if (surface_ && !picture_.isNull())
        surface_->paintPicture(picture_, surface_->scaleLeft(), surface_->scaleTop());
    widget_->update();
}

bool PictureBox::loadPicture(const QString& path) {
    QImage img = LoadPicture(path);
    if (img.isNull())
        return false;
    setPicture(img);
    return true;
}

void PictureBox::setAutoSize(bool on) {
    autoSize_ = on;
    // Runs the present picture through setPicture again to fit the box at once; switching off
    // leaves the size as it is.
    if (on)
        setPicture(picture_);
}

plat::print::Surface& PictureBox::surface() {
    // At least one pixel each way: a width of 0 gives max(1, 0) = 1, since a QImage without area
    // is null and cannot be painted on.
    const QSize size(std::max(1, toPixels(width_)), std::max(1, toPixels(height_)));
    if (!surface_) {
        // The picture is the ground the drawing goes on; Cls brings it back.
        surface_ = std::make_unique<plat::print::ImageSurface>(size, backColor_);
        surface_->setForeColor(foreColor_);
        surface_->setFontName(fontName_.isEmpty() ? widget_->font().family() : fontName_);
        surface_->setFontSize(widget_->font().pointSizeF());
        surface_->setChanged([this] { widget_->update(); });
        if (!picture_.isNull())
            surface_->paintPicture(picture_, 0, 0);
    } else if (surface_->pixelSize() != size) {
        surface_->resize(size);
    }
    return *surface_;
}

void PictureBox::cls() {
    if (surface_) {
        surface_->cls();
        if (!picture_.isNull()) {
            // Taken after the surface's own cls and put back below, so that painting the picture
            // cannot shift the position the next output starts from.
            const double x = surface_->currentX(), y = surface_->currentY();
            surface_->paintPicture(picture_, surface_->scaleLeft(), surface_->scaleTop());
            surface_->setCurrentX(x);
            surface_->setCurrentY(y);
        }
    }
    widget_->update();
}

QImage PictureBox::image() {
    QImage out(std::max(1, toPixels(width_)), std::max(1, toPixels(height_)), QImage::Format_ARGB32);
    // Filled first, so that a picture smaller than the box has BackColor around it.
    out.fill(toQColor(backColor_));
    QPainter p(&out);
    if (surface_)
        p.drawImage(0, 0, surface_->image());
    else if (!picture_.isNull())
        p.drawImage(0, 0, picture_);
    return out;
}

void PictureBox::paintNow() {
    QPainter p(widget_);
    if (surface_)
        p.drawImage(0, 0, surface_->image());
    else if (!picture_.isNull())
        p.drawImage(0, 0, picture_);
    // Ended before the event, because a widget takes one painter at a time and a Paint handler may
    // run code that paints.
    p.end();
    raise("Paint", onPaint);
}

void PictureBox::setBackColor(OleColor c) {
    Control::setBackColor(c);
    if (surface_)
        surface_->setBackColor(c);
}

QVariant PictureBox::get(const QString& p, int index) const {
    if (is(p, "Picture"))
        return picture_;
    if (is(p, "AutoRedraw"))
        return autoRedraw_;
    if (is(p, "AutoSize"))
        return autoSize_;
    // Reading makes no surface: without one the box's own width is the answer. Writing CurrentX or
    // CurrentY in set() does make one.
    if (is(p, "ScaleWidth"))
        return surface_ ? surface_->scaleWidth() : width_;
    if (is(p, "ScaleHeight"))
        return surface_ ? surface_->scaleHeight() : height_;
    if (is(p, "CurrentX"))
        return surface_ ? surface_->currentX() : 0.0;
    if (is(p, "CurrentY"))
        return surface_ ? surface_->currentY() : 0.0;
    return Control::get(p, index);
}

bool PictureBox::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Picture")) {
        QImage img = picture_;
        // Empty text succeeds here with a null image and so removes the picture, whereas
        // loadPicture("") returns false and keeps it.
        if (!pictureFromVariant(v, img))
            return false;
        setPicture(img);
    } else if (is(p, "AutoRedraw"))
        setAutoRedraw(v.toBool());
    else if (is(p, "AutoSize"))
        setAutoSize(v.toBool());
    else if (is(p, "CurrentX"))
        surface().setCurrentX(v.toDouble());
    else if (is(p, "CurrentY"))
        surface().setCurrentY(v.toDouble());
    else
        return Control::set(p, v, index);
    return true;
}

} // namespace plat::forms
