/*
 * Shows the main window's current picture in a borderless window of its own. open() copies the
 * picture, sizes the window around it and lets FitPictureViewer size the picture inside; follow()
 * renews the copy when the day changes. Mouse handlers set in the constructor drag or close it,
 * and keyDown handles the keys.
 */
#include "orbendal/views/Form4.h"

#include "orbendal/core/Hauptmaske.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"

namespace orbendal {

using namespace plat::forms;

namespace {

// No border and no title: the whole window is picture and black margin.
const FormDesign kForm{.name = "Form4",
                       .caption = "",
                       .left = 0,
                       .top = 0,
                       .width = 5000,
                       .height = 4000,
                       .backColor = 0x000000,
                       .borderStyle = 0,
                       .controlBox = false,
                       .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Image, .name = "Image1", .left = 0, .top = 0, .width = 1500, .height = 1500},
};
// clang-format on

constexpr double Margin = 100;

QSizeF ownSize(const QImage& picture) {
    return picture.isNull() ? QSizeF(0, 0) : QSizeF(picture.width() * 15.0, picture.height() * 15.0);
}

bool scaleImage() {
    // Without that control the answer is no, and the picture is not stretched.
    Control* c = Application::current().find(QStringLiteral("Styles.Check1"));
    return c && c->get(QStringLiteral("Value")).toInt() == 1;
}

} // namespace

Form4::Form4() : Form(kForm, kControls) {
    onKeyDown = [this](int& KeyCode, int) { keyDown(KeyCode); };
    Image1.onMouseDown = [this](int Button, int, double X, double Y) {
        if (Button == vbLeftButton) {
            dragging_ = true;
            dragX_ = X;
            dragY_ = Y;
        } else if (Button == vbRightButton) {
            unload();
        }
    };
    Image1.onMouseMove = [this](int, int, double X, double Y) {
        // X and Y are measured from the image's own corner, so the difference to the grab point is
        // the distance still to move: grabbed at 200 and now at 250, the image goes 50 to the
        // right.
        if (dragging_)
            Image1.move(Image1.left() + X - dragX_, Image1.top() + Y - dragY_);
    };
    Image1.onMouseUp = [this](int, int, double, double) { dragging_ = false; };
    Image1.onDblClick = [this] { unload(); };
}

QSizeF Form4::fitSize(const QSizeF& picture, const QSizeF& window, double boxTop) {
    if (picture.width() <= 0 || picture.height() <= 0)
        return {0, 0};
    // A 1500 x 1500 picture in a 1600 x 1600 window with boxTop 0 starts at 1600 x 1600; its
    // height is not below the window's, so one step brings it to 1584 x 1584.
    double w = window.width();
    double h = picture.height() * window.width() / picture.width();
    // Every step takes off at least a twip, so the loop ends also where 1% rounds to nothing.
    while (h >= window.height() - boxTop && h > 1) {
        w = float(std::min(w * 0.99, w - 1));
        h = float(std::min(h * 0.99, h - 1));
    }
    return {w, h};
}

void Form4::FitPictureViewer() {
    Image1.setStretch(false);
    Image1.setVisible(false);
    const QSizeF own = ownSize(Image1.picture());
    // A picture dragged below the window's bottom is put back into view first.
    if (Image1.top() >= height())
        Image1.move(0, 0);
    // Comes after the move above, since the image's top reduces the height available to the
    // picture.
    const QSizeF fitted = fitSize(own, QSizeF(width(), height()), Image1.top());
    if (scaleImage() && !own.isEmpty()) {
        Image1.setStretch(true);
        Image1.setWidth(fitted.width());
        Image1.setHeight(fitted.height());
    }
    Image1.setVisible(true);
}

void Form4::open() {
    Hauptmaske& w = Application::current().get<Hauptmaske>();
    Image1.setPicture(w.Image1.picture());
    // The window must have its size before FitPictureViewer runs, which fits the picture to the
    // window's current width and height.
    setHeight(Image1.height() + Margin);
    setWidth(Image1.width() + Margin);
    FitPictureViewer();
    show();
}

void Form4::follow() {
    Hauptmaske& w = Application::current().get<Hauptmaske>();
    // An empty path means a day without a picture: the window returns to its design size even
    // while hidden, but the picture is cleared only when shown.
    if (w.Feld(3).text().isEmpty()) {
        setWidth(5000);
        setHeight(4000);
        if (isShown())
            Image1.setPicture(QImage());
        return;
    }
    // A hidden viewer needs no update, as open() fetches the picture afresh.
    if (!isShown())
        return;
    Image1.setPicture(w.Image1.picture());
    setHeight(Image1.height());
    setWidth(Image1.width());
}

void Form4::keyDown(int& key) {
    const QChar CR(13);
    if (key == vbKeyEscape) {
        unload();
    } else if (key == vbKeyF1) {
        MsgBox(QStringLiteral(" ") + CR + QStringLiteral("Tastaturbelegung") + CR + QStringLiteral(" ") + CR +
                   QStringLiteral("F2 = Bild schliessen ") + CR,
               vbOKOnly);
    } else if (key == vbKeyF2) {
        hide();
    } else {
        return;
    }
    // A handled key is set to 0 for the caller, so that it has no further effect; other keys
    // returned above unchanged.
    key = 0;
}

} // namespace orbendal
