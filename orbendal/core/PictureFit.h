#pragma once

#include <QSizeF>

namespace orbendal {

// Fits a picture of the day into its panel keeping its proportions: one that is at least
// as wide as the panel is scaled to the panel's width minus 96 twips, then width and height
// shrink by one per cent until both fit. The loop always ends, also when a step changes
// nothing any more.
class PictureFit {
public:
    static QSizeF fit(const QSizeF& picture, const QSizeF& panel);
};

} // namespace orbendal
