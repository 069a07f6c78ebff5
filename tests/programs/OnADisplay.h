#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

using Display = struct _XDisplay;

namespace suite::test {

// The X server the tests of this executable run on: an Xvfb of their own, started by main()
// on a free display before the application. Empty when there is one; else why there is none.
QString displayMissing();

// A user at the X server, through a connection of the test's own: what the screen shows,
// and keys and clicks that go through the server as from the keyboard and the mouse (XTest),
// to whichever window the server gives them.
class XUser {
public:
    XUser();
    ~XUser();
    XUser(const XUser&) = delete;
    XUser& operator=(const XUser&) = delete;

    bool isOpen() const { return display_ != nullptr; }
    // The picture the server shows in rect (screen coordinates).
    QImage screen(const QRect& rect) const;
    // Letters, digits and '/', '.', '_', '-', ' ' typed; Return with "\n", Tab with "\t".
    // Returns once the server has taken every key.
    void type(const QString& text);
    // A left click at a point of the screen.
    void click(const QPoint& at);
    // The close request a window manager sends to a window when the user closes it (its
    // close box): WM_DELETE_WINDOW, through the server.
    void askToClose(unsigned long window);
    // The server's number for the name (an atom), as every client sees it.
    unsigned long atom(const char* name) const;

private:
    void key(unsigned long keysym, bool shift);
    Display* display_ = nullptr;
};

// The part of the ink of drawn (the pixels unlike its most common colour, where the text and
// lines are) that the screen shows the same: about 1 where drawn is on the screen, little
// where the screen still shows what was there before.
double inkShown(const QImage& drawn, const QImage& screen);

} // namespace suite::test
