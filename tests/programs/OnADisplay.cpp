/*
 * Acts on an X server as a separate client and measures how much of a drawn picture its screen
 * shows. XUser opens its own connection, so input and screenshots pass through the server and not
 * through the application's Qt code. Without a connection the public calls return an empty result
 * or do nothing. Calls that send input end with XSync, which waits until the server has processed
 * the requests, not until the application has reacted.
 */
#include "tests/programs/OnADisplay.h"

#include <QHash>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace suite::test {

XUser::XUser() : display_(XOpenDisplay(nullptr)) {}

XUser::~XUser() {
    if (display_)
        XCloseDisplay(display_);
}

QImage XUser::screen(const QRect& rect) const {
    if (!display_ || rect.isEmpty())
        return {};
    // The rectangle must lie wholly on the screen, or the server answers with a BadMatch error.
    XImage* shot = XGetImage(display_, DefaultRootWindow(display_), rect.x(), rect.y(),
                             unsigned(rect.width()), unsigned(rect.height()), AllPlanes, ZPixmap);
    if (!shot)
        return {};
    QImage out(rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x) {
            const unsigned long p = XGetPixel(shot, x, y);
            // The shifts fit a visual with eight bits a colour and red on top, as on a 24-bit
            // screen: 0x336699 gives 0x33, 0x66 and 0x99.
            out.setPixel(x, y,
                         qRgb(int((p & shot->red_mask) >> 16), int((p & shot->green_mask) >> 8),
                              int(p & shot->blue_mask)));
        }
    XDestroyImage(shot);
    return out;
}

// Needs an open display, which type() checks first. Shift goes down before the key and up after
// it, so the server applies it to this key alone.
void XUser::key(unsigned long keysym, bool shift) {
    const KeyCode shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (shift)
        XTestFakeKeyEvent(display_, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(display_, shiftCode, False, CurrentTime);
}

void XUser::type(const QString& text) {
    if (!display_)
        return;
    static const QHash<QChar, unsigned long> marks{
        {u'/', XK_slash},   {u'.', XK_period}, {u'-', XK_minus}, {u'_', XK_underscore},
        {u'\n', XK_Return}, {u'\t', XK_Tab},   {u' ', XK_space}};
    for (const QChar c : text) {
        // Capitals are sent as the small letter's key with Shift, so "A" is Shift and "a". A
        // character that fits no branch is skipped silently.
        if (c.isLower() || c.isDigit())
            key(XStringToKeysym(QString(c).toLatin1().constData()), false);
        else if (c.isUpper())
            key(XStringToKeysym(QString(c.toLower()).toLatin1().constData()), true);
        else if (marks.contains(c))
            key(marks.value(c), c == u'_');
    }
    XSync(display_, False);
}

void XUser::click(const QPoint& at) {
    if (!display_)
        return;
    // The pointer moves first because a button event carries no position; -1 means the screen the
    // pointer is on.
    XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

unsigned long XUser::atom(const char* name) const {
    return display_ ? XInternAtom(display_, name, False) : 0;
}

void XUser::askToClose(unsigned long window) {
    if (!display_)
        return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(display_, window, False, NoEventMask, &e);
    XSync(display_, False);
}

double inkShown(const QImage& drawn, const QImage& screen) {
    // Equal sizes also keep the b.pixel() reads below within the picture.
    if (drawn.isNull() || drawn.size() != screen.size())
        return 0;
    const QImage a = drawn.convertToFormat(QImage::Format_RGB32);
    const QImage b = screen.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            ++counts[a.pixel(x, y)];
    QRgb ground = 0;
    // A colour not counted reads as 0, so the first one found replaces the starting value.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(ground))
            ground = it.key();
    int ink = 0, same = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != ground) {
                ++ink;
                same += a.pixel(x, y) == b.pixel(x, y);
            }
    // With 200 ink pixels and 150 the same this gives 0.75; a picture of one colour has no ink and
    // gives 0.
    return ink ? double(same) / ink : 0;
}

} // namespace suite::test
