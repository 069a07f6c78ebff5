/*
 * Draws the small button pictures as shapes on a transparent square image. buttonPicture sets up
 * one painter whose scale maps a fixed 32-unit grid to the requested side, then draws the shapes
 * of the chosen picture. The sheet and folder helpers work in those grid units with whatever pen
 * the painter holds, so a case that wants another outline sets its pen before calling them.
 */
#include "platform/forms/ButtonPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace plat::forms {

namespace {

// A sheet of paper with a folded corner and a few lines of text.
void sheet(QPainter& p, const QRectF& r) {
    // The fold takes a third of the width off the top right corner and the text starts below it: a
    // sheet 17 wide and 21 high with its top at 2 folds 5.67, so its lines run from 9.67 to 21.67,
    // five in all.
    const qreal fold = r.width() / 3;
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(path);
    for (qreal y = r.top() + fold + 2; y < r.bottom() - 1; y += 3)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void folder(QPainter& p, const QColor& back, const QColor& front) {
    p.setBrush(back);
    QPainterPath tab;
    tab.moveTo(3, 8);
    tab.lineTo(12, 8);
    tab.lineTo(15, 11);
    tab.lineTo(27, 11);
    tab.lineTo(27, 26);
    tab.lineTo(3, 26);
    tab.closeSubpath();
    p.drawPath(tab);
    // The front flap opened towards the viewer.
    p.setBrush(front);
    p.drawPolygon(QPolygonF({QPointF(7, 15), QPointF(30, 15), QPointF(27, 26), QPointF(3, 26)}));
}

} // namespace

QImage buttonPicture(ButtonPicture which, int side) {
    // Drawn on a 32-pixel grid, then scaled to the side asked for.
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it is cleared before anything is painted.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale too: at side 16 the 1.2 outline is 0.6 pixels wide.
    p.scale(side / 32.0, side / 32.0);
    QPen pen(Qt::black, 1.2);
    p.setPen(pen);
    switch (which) {
    case ButtonPicture::Close:
        p.setPen(QPen(QColor(176, 0, 0), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.drawLine(QPointF(24, 8), QPointF(8, 24));
        break;
    case ButtonPicture::Open:
        folder(p, QColor(214, 170, 40), QColor(250, 212, 90));
        break;
    case ButtonPicture::OpenPushed:
        p.setPen(QPen(Qt::darkGray, 1.2));
        folder(p, QColor(150, 150, 150), QColor(200, 200, 200));
        break;
    case ButtonPicture::Copy:
        sheet(p, QRectF(3, 2, 17, 21));
        // Drawn second, so its white fill hides the overlapped part of the first.
        sheet(p, QRectF(12, 9, 17, 21));
        break;
    case ButtonPicture::Cut:
        p.setPen(QPen(Qt::darkGray, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 3), QPointF(19, 21));
        p.drawLine(QPointF(22, 3), QPointF(13, 21));
        p.setPen(QPen(QColor(0, 0, 160), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(10, 25), 4.5, 4.5);
        p.drawEllipse(QPointF(22, 25), 4.5, 4.5);
        break;
    case ButtonPicture::Paste:
        p.setBrush(QColor(160, 110, 50));
        p.drawRoundedRect(QRectF(4, 4, 20, 26), 2, 2);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(9, 2, 10, 5));
        sheet(p, QRectF(13, 11, 16, 19));
        break;
    }
    return img;
}

} // namespace plat::forms
