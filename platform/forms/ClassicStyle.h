#pragma once

#include <QProxyStyle>

namespace plat::forms {

// The designed windows leave an old check or option box 13 pixels for its box and a few
// more before its text; the default style takes 20, which cuts captions that fit in the old
// windows. Everything else is the default style's.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    // Once per process, with a QApplication running (the Application does it).
    static void install();

    static constexpr int kIndicator = 13;   // the box, square
    static constexpr int kLabelSpacing = 4; // from the box to the text
};

} // namespace plat::forms
