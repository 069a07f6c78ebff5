/*
 * Arranges the main window from its current size, in twips, and switches the extra fields on and
 * off. A resize places the right-hand panels first, then sizes the note, and BotaoPosicao derives
 * the header, field grid and menu row from those results. The caption of Command1 is the shared
 * state: "E" means the extra fields are open, "V" closed, and both the toggle and the next resize
 * read it to choose the note's height.
 */
#include "orbendal/views/MainWindowLayout.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/HauptmaskeLayout.h"
#include "orbendal/core/Orbendal.h"
#include "platform/forms/Application.h"

namespace orbendal {

using namespace plat::forms;

namespace {

// The menu buttons from left to right.
constexpr int MenuOrder[6] = {0, 1, 2, 3, 4, 9};

Control* settingsBox() {
    return Application::current().find(QStringLiteral("Styles.Check3d1"));
}

// After the date, the weekday and the caption of the last-change box.
double lastChangeLeft(const Hauptmaske& w) {
    // Reads Feld(17)'s left edge, so Feld(17) must be placed before this is used for a position.
    return w.Feld(13).width() + w.Feld(17).left() + w.Label8.width();
}

} // namespace

void MainWindowLayout::resize(Hauptmaske& w) {
    if (w.windowState() == vbNormal) {
        if (w.width() < MinWidth)
            w.setWidth(MinWidth);
        if (w.height() < MinHeight)
            w.setHeight(MinHeight);
    }
    // A minimized window has no useful size, so the layout stays as it was.
    if (w.windowState() == vbMinimized)
        return;
    w.Panel3D4.setLeft(w.width() - (w.Panel3D4.width() + 172));
    w.Panel3D4.setHeight(w.height() - (w.Panel3D3.height() + w.Panel3D6.height() + 500));
    w.Panel3D6.setLeft(w.width() - (w.Panel3D6.width() + 196));
    w.Panel3D6.setTop(w.height() - (w.Panel3D3.height() + w.Panel3D5.height() + 1800) - 400);
    // With width 9500, Panel3D4 2000 and Panel3D2 1500 wide, this gives 5740; Panel3D2 then ends
    // at 7240, 88 short of Panel3D4 at 7328.
    w.Panel3D2.setLeft(w.width() - (w.Panel3D4.width() + w.Panel3D2.width() + 260));
    w.Bemerkung.setWidth(w.width() - (w.Panel3D6.width() + 280));
    // At height 7000 the note gets 3336 with the extra fields open and 5230 with them closed.
    w.Bemerkung.setHeight(w.Command1.caption() == QLatin1String("E") ? w.height() - 3414 - 250
                                                                     : w.height() - 1420 - 350);
    // The last-change box ends 10 twips left of the clock panel, wherever its caption ends.
    w.Feld(11).setWidth(w.Panel3D2.left() - lastChangeLeft(w) - 10);
    w.Feld(1).setWidth(w.Panel3D2.left());
    // Must follow the note and Panel3D2, whose new sizes it reads, and precede Panel3D5, which
    // hangs on the note's left edge set there.
    BotaoPosicao(w);
    w.Panel3D5.setTop(w.Bemerkung.top());
    w.Panel3D5.setLeft(w.Bemerkung.left() + w.Bemerkung.width() - w.Panel3D5.width() - 30);
    auto& rs = om().DayRs;
    if (rs.isOpen() && !rs.bookmark().isEmpty()) {
        const QVariant picture = rs.value(QStringLiteral("Departamento"));
        // Only an empty, non-null text hides the picture; a null value leaves it visible.
        w.Image1.setVisible(!(picture.isValid() && !picture.isNull() && picture.toString().isEmpty()));
    }
}

void MainWindowLayout::BotaoPosicao(Hauptmaske& w) {
    w.Feld(13).setLeft(0);
    w.Feld(17).setLeft(w.Feld(13).width());
    w.Label8.setLeft(w.Feld(13).width() + w.Feld(17).width());
    w.Feld(11).setLeft(lastChangeLeft(w));
    for (int i : {1, 5, 4, 14, 15, 16, 6, 2})
        w.Feld(i).setLeft(0);
    w.Bemerkung.setLeft(0);
    const double half = float(w.Bemerkung.width() / 2);
    const double rowHeight = w.Feld(5).height();
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 2; ++c) {
            auto& box = w.Feld(HauptmaskeLayout::ExtraFieldGrid[r][c]);
            // Rows stack from the note's lower edge: top 1000, height 3336 and row height 270 put
            // row 2 at 4876.
            box.setTop(w.Bemerkung.top() + w.Bemerkung.height() + r * rowHeight);
            box.setWidth(half);
            if (c == 1)
                box.setLeft(w.Feld(5).left() + w.Feld(5).width());
        }
    const double button = float(w.Panel3D2.left() / 6);
    double left = 0;
    for (int i : MenuOrder) {
        w.menubotao(i).setWidth(button);
        w.menubotao(i).setLeft(left);
        // Adds the width the button reports, so the next one starts exactly at its edge.
        left += w.menubotao(i).width();
    }
}

void MainWindowLayout::toggleFields(Hauptmaske& w) {
    if (w.Command1.caption() == QLatin1String("V")) {
        w.Bemerkung.refresh();
        w.Command1.setCaption(QStringLiteral("E"));
        for (int i = 0; i <= 16; ++i)
            w.Feld(i).setVisible(true);
        // Set before BotaoPosicao, which hangs the grid on the note's lower edge.
        w.Bemerkung.setHeight(w.height() - 3414 - 250);
        // The boxes go under the note, as the settings window's box lays them out.
        BotaoPosicao(w);
        if (Control* box = settingsBox())
            box->set(QStringLiteral("Value"), 1);
    } else {
        hideExtraFields(w);
        for (int i : {1, 13, 17})
            w.Feld(i).setVisible(true);
        w.Command1.setCaption(QStringLiteral("V"));
        w.Bemerkung.setHeight(w.height() - 1420 - 350);
        if (Control* box = settingsBox())
            box->set(QStringLiteral("Value"), 0);
    }
}

void MainWindowLayout::showAllFields(Hauptmaske& w) {
    // Leaves the note 564 higher than the toggle does; the next resize applies the toggle's height
    // again.
    w.Bemerkung.setHeight(w.height() - 3100);
    w.Bemerkung.refresh();
    w.Command1.setCaption(QStringLiteral("E"));
    BotaoPosicao(w);
    for (int i = 0; i <= 16; ++i) {
        w.Feld(i).setVisible(true);
        w.Feld(i).refresh();
    }
}

void MainWindowLayout::imgorg(Hauptmaske& w) {
    // Runs on mouse moves, so an equal cache key, meaning the same image, skips the needless
    // assignment.
    if (w.Image12.picture().cacheKey() != w.Image18.picture().cacheKey())
        w.Image12.setPicture(w.Image18.picture());
    if (w.Image11.picture().cacheKey() != w.Image17.picture().cacheKey())
        w.Image11.setPicture(w.Image17.picture());
}

void MainWindowLayout::ShowCalendarIcon(Hauptmaske& w) {
    w.desenho.setPicture(w.Bildcalendario.picture());
}

void MainWindowLayout::ShowPictureIcon(Hauptmaske& w) {
    w.desenho.setPicture(w.Bildbild.picture());
}

void MainWindowLayout::hideExtraFields(Hauptmaske& w) {
    // Feld(17) lies outside the loop and keeps its state.
    for (int i = 0; i <= 16; ++i)
        if (i != 1 && i != 11 && i != 13)
            w.Feld(i).setVisible(false);
}

} // namespace orbendal
