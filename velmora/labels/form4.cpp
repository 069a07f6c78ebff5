/*
 * Shows a preview that keeps no copy of the layout: each drawing reads the values afresh from the
 * loaded layout window. A resize goes through refreshSheet, which decides whether to draw, then
 * DrawLabelSheet, which works out the metrics and hands the drawing to LabelEngine. The mouse
 * handlers share the drag state and move, resize or close the window.
 */
#include "velmora/labels/form4.h"

#include "platform/forms/Application.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TextBox.h"
#include "platform/print/Surface.h"
#include "velmora/core/Velmora.h"
#include "velmora/labels/LabelEngine.h"
#include "velmora/labels/LabelRules.h"
#include "velmora/labels/etiquet.h"

namespace velmora {

using namespace plat::forms;

namespace {
const FormDesign SheetForm{.name = "form4",
                           .caption = "Vorschau",
                           // Its load fills the screen; the drawing is never smaller than that.
                           .width = 38400,
                           .height = 28800,
                           .backColor = RGB(255, 255, 255),
                           .borderStyle = 2,
                           .keyPreview = true};

// Null while the layout window isn't loaded, so callers test it. The cast relies on the name
// belonging to an etiquet alone.
etiquet* layoutWindow() {
    return static_cast<etiquet*>(Application::current().loadedByName(QStringLiteral("etiquet")));
}
} // namespace

form4::form4() : Form(SheetForm) {
    onLoad = [this] {
        Screen& screen = app().screen();
        move(0, 0, screen.width(), screen.height());
    };
    onClick = [] {
        if (etiquet* labels = layoutWindow())
            labels->QWidget::raise();
    };
    onKeyDown = [this](int& key, int) {
        if (key == vbKeyEscape)
            unload();
    };
    onMouseDown = [this](int button, int, double x, double y) {
        dragging_ = true;
        dragX_ = x;
        dragY_ = y;
        if (button == vbRightButton)
            unload();
    };
    onMouseMove = [this](int button, int, double x, double y) {
        // x and y are relative to this window, so adding the offset keeps the grabbed point under
        // the pointer: grabbed at 500, now at 620, the window moves by 120.
        if (dragging_ && button == vbLeftButton)
            move(left() + x - dragX_, top() + y - dragY_);
    };
    onMouseUp = [this](int, int, double, double) { dragging_ = false; };
    onDblClick = [this] { toggleSize(); };
    onResize = [this] { refreshSheet(); };
}

void form4::refreshSheet() {
    etiquet* labels = layoutWindow();
    // The caption of Label31 serves as the flag that holds back redrawing during a drag.
    if (!labels || !labels->isShown() || labels->Label31.caption() == QLatin1String("MOVENDO"))
        return;
    DrawLabelSheet();
    refresh();
}

void form4::DrawLabelSheet() {
    etiquet* labels = layoutWindow();
    if (!labels)
        return;
    // A label may be at most 29 cm high here.
    auto& height = labels->ctl<TextBox>(QStringLiteral("Text2"));
    // The limit is written back to the layout window, so 31 becomes 29 there, and this pass closes
    // the preview undrawn. Exactly 29 passes.
    if (LabelRules::scan(height.text()) > 29) {
        height.setText(QStringLiteral("29"));
        unload();
        return;
    }
    auto& s = surface();
    // Clearing must precede the metrics test, or a failed layout would leave the old sheet
    // standing.
    s.cls();
    const LabelLayout layout = labels->layout();
    const auto m = LabelEngine::metrics(layout, false, nullptr);
    if (!m)
        return; // a layout that cannot be drawn shows an empty sheet
    const QString sign = etiquet::decimalSign();
    const auto cm = [labels](const char* box) {
        return LabelRules::scan(labels->ctl<TextBox>(QString::fromLatin1(box)).text());
    };
    LabelEngine::DrawLabelSheet(s, layout, *m, etiquet::shownEntry(), cm("Text11"), cm("Text14"),
                                app().screen().height(), sign);
}

// Grows by a quarter while narrower than the screen, otherwise only centres; nothing here shrinks
// it. On a screen 20000 wide, 15000 becomes 18750, while 23001 is placed at left -1500, as
// whole-number division drops the half.
void form4::toggleSize() {
    Screen& screen = app().screen();
    if (width() < screen.width()) {
        setWidth(width() * 1.25);
        setHeight(height() * 1.25);
    } else {
        move(double(qint64(screen.width() - width()) / 2), double(qint64(screen.height() - height()) / 2));
    }
}

} // namespace velmora
