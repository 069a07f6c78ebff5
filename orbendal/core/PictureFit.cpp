/*
 * Works out the size at which a picture fits its panel; an empty picture gives 0 by 0.
 */
#include "orbendal/core/PictureFit.h"

namespace orbendal {

QSizeF PictureFit::fit(const QSizeF& picture, const QSizeF& panel) {
    double w = picture.width();
    double h = picture.height();
    if (w <= 0 || h <= 0)
        return {0, 0};
    if (panel.width() <= w) {
        const double d = panel.width() - 96;
        if (d > 0) {
            // A picture 2000 by 1000 in a panel 1096 wide: d is 1000, r is 2, the result 1000 by
            // 500.
            const double r = w / d;
            w = float(w / r);
            h = float(h / r);
        }
    }
    while ((panel.width() < w || panel.height() < h) && w > 1 && h > 1) {
        const double nw = float(w * 0.99);
        const double nh = float(h * 0.99);
        if (nw == w && nh == h)
            break;
        w = nw;
        h = nh;
    }
    return {w, h};
}

} // namespace orbendal
