#pragma once

class QWidget;

namespace plat::forms {

// The title bar the window system draws over a top-level window. Its layout is the
// style's, with the icon and every button a window manager may put beside the title
// (minimize, maximize, close), the title centred between them, and its font a desktop's
// bold title font.
class TitleBar {
public:
    // The pixels the bar leaves for the title at the window's width.
    static int textRoom(const QWidget& window);
    // The pixels the window's title takes in the bar's font.
    static int textWidth(const QWidget& window);
    // The narrowest window width at which the whole title shows.
    static int widthForTitle(const QWidget& window);
};

} // namespace plat::forms
