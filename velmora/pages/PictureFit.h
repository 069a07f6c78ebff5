#pragma once

#include <QSizeF>
#include <QString>

namespace velmora {

// The arithmetic of fitting a picture box: sizes in twips, as the boxes report them.
// Kept apart from the windows so every fitting rule can be checked in numbers.
class PictureFit {
public:
    // The shrink condition of a width-first fit: keep shrinking while the box is wider
    // than maxWidth or taller than maxHeight (a limit of 0 or less is no limit at all,
    // and a condition without a positive limit shrinks nothing).
    struct Limit {
        double maxWidth = 0;
        double maxHeight = 0;
    };

    // Scales size to targetWidth keeping the proportions, then shrinks width and height by
    // 1 % of their size at a time while the limit is exceeded. The steps are counted,
    // not looped over the box, and end after maxSteps whatever the limit.
    static QSizeF widthFirst(QSizeF size, double targetWidth, Limit limit);
    // The largest size within box that keeps the proportions and is never larger than
    // size itself (the personal picture).
    static QSizeF within(QSizeF size, QSizeF box);

    // The size text under the entry picture: pixels (twips / 15) each with the blank a
    // non-negative number is written with, " 640 x  480".
    static QString sizeText(QSizeF twips);

    static constexpr int maxSteps = 2000;
};

} // namespace velmora
