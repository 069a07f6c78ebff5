#include "platform/forms/TitleBar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <algorithm>

namespace plat::forms {

namespace {

// The window system draws the title, not we: its font is the desktops' common bold title
// font unless the system names a larger one, well above the 8 points of our windows.
constexpr double kTitlePoints = 11;

QFont titleFont() {
    // QApplication keeps the system's title font for this class, where the system names one.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    if (font.pointSizeF() < kTitlePoints)
        font.setPointSizeF(kTitlePoints);
    font.setBold(true);
    return font;
}

// The bar as the style lays it out, as high as its font needs: its buttons are as high as
// the bar.
QStyleOptionTitleBar barOption(const QWidget& window, int width) {
    QStyleOptionTitleBar o;
    o.initFrom(&window);
    o.text = window.windowTitle();
    o.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    o.subControls = QStyle::SC_All;
    const int height = std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, &window),
                                QFontMetrics(titleFont()).height() + 8);
    o.rect = QRect(0, 0, width, height);
    return o;
}

// Many window managers centre the title in the bar: it keeps clear of the wider side's icon
// or buttons on both sides.
int roomAt(const QWidget& window, int width) {
    const QStyleOptionTitleBar o = barOption(window, width);
    const QRect label =
        window.style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarLabel, &window);
    const int side = std::max(label.left(), width - 1 - label.right());
    return std::max(0, width - 2 * side);
}

} // namespace

int TitleBar::textRoom(const QWidget& window) {
    return roomAt(window, window.width());
}

int TitleBar::textWidth(const QWidget& window) {
    return QFontMetrics(titleFont()).horizontalAdvance(window.windowTitle());
}

int TitleBar::widthForTitle(const QWidget& window) {
    // The buttons and the icon take the same room at any width the title needs.
    const int probe = 1000;
    return textWidth(window) + probe - roomAt(window, probe);
}

} // namespace plat::forms
