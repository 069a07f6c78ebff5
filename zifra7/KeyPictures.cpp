/*
 * Draws a key's picture, chosen by id, into an image of 30 by 20 pixels with a transparent ground.
 * Words are centred text, powers are two texts measured together, and the root sign, triangle and
 * copy sheets use fixed coordinates that fit this size and must be changed along with it.
 */
#include "zifra7/KeyPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace zifra7 {

namespace {

constexpr int kWidth = 30;
constexpr int kHeight = 20;

QFont pictureFont(double points) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

void drawText(QPainter& p, const QString& text, double points) {
    p.setFont(pictureFont(points));
    p.drawText(QRect(0, 0, kWidth, kHeight), Qt::AlignCenter, text);
}

// Text with a raised exponent, as x² and x³.
void drawPower(QPainter& p, const QString& base, const QString& exp) {
    QFont big = pictureFont(10);
    QFont small = pictureFont(7);
    const int wb = QFontMetrics(big).horizontalAdvance(base);
    const int we = QFontMetrics(small).horizontalAdvance(exp);
    // Both widths are centred as one block: with 6 and 4 pixels, x is 10 and the exponent starts
    // at 16.
    const int x = (kWidth - wb - we) / 2;
    p.setFont(big);
    p.drawText(QPoint(x, 15), base);
    p.setFont(small);
    p.drawText(QPoint(x + wb, 9), exp);
}

} // namespace

QImage KeyPictures::picture(const QString& id) {
    QImage img(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be filled before anything is drawn.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));

    if (id == u"SIN" || id == u"COS" || id == u"TAN" || id == u"ATN") {
        drawText(p, id, 8);
    } else if (id == u"EXIT" || id == u"PASTE") {
        drawText(p, id, id == u"EXIT" ? 7.5 : 6.5);
    } else if (id == u"x2") {
        drawPower(p, QStringLiteral("x"), QStringLiteral("2"));
    } else if (id == u"x3") {
        drawPower(p, QStringLiteral("x"), QStringLiteral("3"));
    } else if (id == u"1/x") {
        drawText(p, QStringLiteral("1/x"), 9);
    } else if (id == u"root") {
        QPainterPath path;
        path.moveTo(6, 11);
        path.lineTo(9, 9);
        path.lineTo(13, 17);
        path.lineTo(17, 3);
        path.lineTo(26, 3);
        p.setPen(QPen(Qt::black, 1.6));
        p.drawPath(path);
        p.setFont(pictureFont(7.5));
        // The box begins just under the bar at y 3, so the x sits beneath the root.
        p.drawText(QRect(16, 4, 11, 14), Qt::AlignCenter, QStringLiteral("x"));
    } else if (id == u"triangle") {
        QPainterPath path;
        path.moveTo(9, 6);
        path.lineTo(21, 6);
        path.lineTo(15, 15);
        path.closeSubpath();
        p.fillPath(path, Qt::black);
    } else if (id == u"copy") {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7.5, 2.5, 10, 12));
        // Drawn second, this sheet covers part of the first with its white fill, so the first
        // seems to lie behind.
        p.drawRect(QRectF(12.5, 5.5, 10, 12));
    } else {
        p.end();
        return {};
    }
    return img;
}

} // namespace zifra7
