/*
 * Wires the main window's mouse, key, click and timer events so that hovering writes hints to the
 * status line, one timer refreshes the clock panels, another raises the privacy cover, and
 * dragging a panel moves the window. install attaches the handlers, which hold a reference to the
 * main window, so that window has to outlive them. From then on control arrives through events:
 * privacyTick puts the cover up, and a click, a mouse movement or typing takes it down through
 * hidePrivacy. The weekday travels through shared state, written by Wochentag and read back by
 * clockTick.
 */
#include "velmora/mainwindow/StatusLine.h"

#include "platform/forms/Timer.h"
#include "platform/system/Clock.h"
#include "platform/system/Texts.h"
#include "platform/system/WinIni.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/settings/Options.h"

#include <memory>

namespace velmora {

using namespace plat::forms;

namespace {

// Fixed hover hints; "" empties the status line.
const struct {
    const char* control;
    const char* hint;
} kHints[] = {
    {"Label16", "Grösse de Bilddatei (Pixel: b x h) "},
    {"Label32", "Breite des Bildes in Pixel"},
    {"Label33", "Altura da Imagen em pixel"},
    {"Label8", "Bearbeitungsstatus"},
    {"recdate", "Erstellungsdatum des Eintrags"},
    {"rectime", "Erstellungsuhrzeit des Eintrags"},
    {"Zeit", "Uhrzeit der letzten änderung"},
    {"SortiertNach", "Sortierng der Datenbank"},
    {"Text12", "Zusatz 1"},
    {"Text13", "Zusatz 2"},
    {"Text14", "Zusatz 3"},
    {"Panel3d5", "Systemzeit"},
    {"panel3d7", "Systemdatum"},
    {"Bemerkung", "Bemerkung"},
    {"Text15", "Zusatzinformationen (Beliebig grosser Text)"},
    {"Label18", ""},
    {"Label9", ""},
    {"Panel3D2", ""},
    {"Bankverbindung", ""},
    {"Conexted", ""},
};

// State of one window drag: whether a button is held down, and the point in the panel where it was
// pressed.
struct Drag {
    bool on = false;
    double x0 = 0, y0 = 0;
};

Control& c(const Hauptmaske& hm, const char* name) {
    return hm.ctl<Control>(QString::fromLatin1(name));
}

} // namespace

void StatusLine::install(Hauptmaske& hm) {
    for (const auto& h : kHints) {
        const QString hint = QString::fromUtf8(h.hint);
        c(hm, h.control).onMouseMove = [&hm, hint](int, int, double, double) {
            MainWindowMode::setStatus(hm, hint);
        };
    }
    // Kept out of the table because the number changes with the entry: the caption is read at each
    // movement.
    hm.LaufendeNummer.onMouseMove = [&hm](int, int, double, double) {
        MainWindowMode::setStatus(hm, QStringLiteral("Laufende Nummer ") + hm.LaufendeNummer.caption() +
                                          QStringLiteral(" (Datenbankregistriernummer)"));
    };
    // The bare form clears the line, otherwise the hint of the control just left would stay.
    hm.onMouseMove = [&hm](int, int, double, double) { MainWindowMode::setStatus(hm, {}); };

    hm.ctl<Timer>(QStringLiteral("Timer1")).onTimer = [&hm] { clockTick(hm); };
    hm.ctl<Timer>(QStringLiteral("Timer2")).onTimer = [&hm] { privacyTick(hm); };

    Control& cover = c(hm, "Bildschutz");
    cover.onClick = [&hm] { hidePrivacy(hm); };
    cover.onMouseMove = [&hm](int, int, double, double) { hidePrivacy(hm); };
    c(hm, "Image12").onMouseMove = [&hm](int, int, double, double) { hidePrivacy(hm); };
    hm.Text1.onChange = [&hm] { hidePrivacy(hm); };
    // Return need not change the text, so onChange cannot be relied on to uncover the window; the
    // cover is taken down here before Command5 is clicked.
    hm.Text1.onKeyDown = [&hm](int& KeyCode, int) {
        if (KeyCode != vbKeyReturn)
            return;
        hidePrivacy(hm);
        c(hm, "Command5").click();
    };

    // The three handlers run long after install has returned, so they share this state on the heap
    // instead of a local variable.
    auto drag = std::make_shared<Drag>();
    Control& panel = c(hm, "Panel3D1");
    panel.onMouseDown = [drag](int, int, double x, double y) { *drag = {true, x, y}; };
    panel.onMouseMove = [&hm, drag](int, int, double x, double y) {
        MainWindowMode::setStatus(hm, {});
        // Pressed at x = 100 and now at 130, the window goes 30 to the right. The panel travels
        // with it, which brings the pointer back to 100, so x0 and y0 stay as they were at the
        // press.
        if (drag->on && hm.windowState() == vbNormal)
            hm.move(hm.left() + x - drag->x0, hm.top() + y - drag->y0);
    };
    panel.onMouseUp = [drag](int, int, double, double) { drag->on = false; };

    hm.Label5.onClick = [&hm] { c(hm, "Command3D24").click(); };
}

void StatusLine::Wochentag() {
    vm().WeekdayName = plat::sys::Texts::weekdayName(plat::sys::Clock::today());
}

void StatusLine::clockTick(Hauptmaske& hm) {
    // Has to run before the caption is built, which takes the weekday from vm().
    Wochentag();
    const QDateTime now = plat::sys::Clock::now();
    const QString date = plat::sys::Texts::dateText(now.date(), plat::sys::WinIni::dateSeparator());
    hm.ctl<Frame>(QStringLiteral("panel3d7")).setCaption(vm().WeekdayName + QStringLiteral(", ") + date);
    hm.ctl<Frame>(QStringLiteral("Panel3d5")).setCaption(plat::sys::Texts::timeText(now.time()));
}

void StatusLine::privacyTick(Hauptmaske& hm) {
    // With the cover already up, going on would select Text1 again while the user is typing in it.
    if (MainWindowMode::privacyShown(hm) || MainWindowMode::editOpen(hm))
        return;
    if (!OptionChecked(QStringLiteral("SSCheck8")))
        return;
    c(hm, "Bildschutz").setVisible(true);
    MainWindowServices::call(MainWindowServices::current().FitPanelPicture);
    // The pages are hidden directly and not by their buttons, so the buttons' text colour is set
    // back to black here too.
    for (const char* page : {"Morephones", "Bankverbindung", "Numbers", "Conexted"})
        if (c(hm, page).visible())
            c(hm, page).setVisible(false);
    for (const char* b : {"Command3", "Command3d4", "Command1", "Command4"})
        c(hm, b).setForeColor(Rgb(0, 0, 0));
    // With the whole text selected and focused, the next character typed replaces it, and the
    // resulting onChange removes the cover.
    hm.Text1.setSelStart(0);
    hm.Text1.setSelLength(hm.Text1.text().size());
    hm.Text1.setFocus();
}

void StatusLine::hidePrivacy(Hauptmaske& hm) {
    c(hm, "Bildschutz").setVisible(false);
}

} // namespace velmora
