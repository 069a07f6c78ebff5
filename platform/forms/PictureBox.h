#pragma once

#include "platform/forms/Control.h"

#include <QImage>
#include <memory>

namespace plat::print {
class Surface;
class ImageSurface;
} // namespace plat::print

namespace plat::forms {

// Picture box: a container with a Picture and a drawing surface of the old printer model
// (Print, Line, Circle, PaintPicture, Scale, CurrentX/Y, Cls). The drawing is kept (as
// with AutoRedraw on) and shown over the picture. Paint is raised when the box repaints.
class PictureBox : public Control {
public:
    PictureBox(Form& form, const ControlDesign& design, QWidget* parent);
    ~PictureBox() override;

    QImage picture() const { return picture_; }
    void setPicture(const QImage& picture);
    bool loadPicture(const QString& path); // false (picture unchanged) when unreadable
    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    // The drawing surface, sized to the box.
    plat::print::Surface& surface();
    // Clears the drawing to BackColor.
    void cls();
    // Picture and drawing together, as the box shows them.
    QImage image();
    void setBackColor(OleColor c) override;

    std::function<void()> onPaint;
    std::function<void()> onResize;

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void applyDesign(const ControlDesign& design) override;
    void paintNow(); // for the widget

private:
    QImage picture_;
    bool autoRedraw_ = false;
    bool autoSize_ = false;
    std::unique_ptr<plat::print::ImageSurface> surface_;
};

} // namespace plat::forms
