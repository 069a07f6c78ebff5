/*
 * Brings the main window from its designed state to one showing a day. The order is fixed by what
 * later steps read: regional values go into the shared state and hidden labels first, then
 * settings and sizes are applied, then the days are sorted, the clock is set and today's entry is
 * looked up or made. A short date format that does not fit ends the program before any day is
 * touched. The splash box is widened between the steps and may be absent throughout.
 */
#include "orbendal/core/MainWindowLoad.h"

#include "orbendal/core/DayClock.h"
#include "orbendal/core/DayEditing.h"
#include "orbendal/core/DayNavigation.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/NewDayEntry.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerSettingsFile.h"
#include "orbendal/settings/AboutBox.h"
#include "orbendal/settings/Message.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/Clock.h"
#include "platform/system/WinIni.h"

namespace orbendal {

using namespace plat::forms;

namespace {

// One win.ini key with the value used in its place when the key is missing; key is read as
// Latin-1, german as UTF-8.
struct RegionalDefault {
    const char* key;
    const char* german;
};
// The planner follows win.ini, never the desktop's own locale.
constexpr RegionalDefault RegionalDefaults[] = {
    {"sDecimal", ","}, {"sDate", "."}, {"sShortDate", "dd.MM.yyyy"}, {"sLongDate", "dddd, d. MMMM yyyy"}};

// Sets the progress width on the AboutBox's own Label4, not the main window's label of that name.
// It only peeks, so with no box loaded the call does nothing. PlannerSettingsFile::apply gets this
// function as a callback to report its own progress.
void splash(int width) {
    auto& app = Application::current();
    if (auto* about = app.peek<AboutBox>())
        about->Label4.setWidth(width);
}

// Carriage return, used as the line break in the message text.
const QChar CR(13);

} // namespace

// Only keys listed in RegionalDefaults are looked up, so a new key needs a row there first.
QString MainWindowLoad::regional(const char* key) {
    for (const auto& d : RegionalDefaults)
        if (qstrcmp(d.key, key) == 0)
            return plat::sys::WinIni::value(QStringLiteral("Intl"), QString::fromLatin1(key),
                                            QString::fromUtf8(d.german));
    // An unlisted key yields a null string without win.ini being asked.
    return {};
}

// Expects the shared settings to be filled already, since the type names are copied out of
// PlannerSettings here. It can return early, after the date format check, with the window only
// partly set up.
void MainWindowLoad::run(Hauptmaske& w) {
    auto& app = Application::current();
    auto& s = om();
    splash(1250);
    // The layout leaves this timer disabled; it starts here with four ticks a second.
    w.Timer1.setInterval(250);
    w.Timer1.setEnabled(true);
    DayEditing::SetDayEditMode(w, false);
    splash(1500);
    s.PlannerDecimalSeparator = regional("sDecimal");
    w.Label6.setCaption(s.PlannerDecimalSeparator);
    splash(1800);
    const QString date = regional("sDate");
    // Label2 is the copy NewDayEntry takes its separator from, so it must be filled before today's
    // entry is made; Label4 is the visible one between day and month on the clock panel.
    w.Label2.setCaption(date);
    w.Label4.setCaption(date);
    splash(1900);
    w.Label3.setCaption(regional("sShortDate"));
    // Only the first character counts as the separator, as in NewDayEntry.
    s.PlannerDateSeparator = w.Label2.caption().left(1);
    const QString sep = s.PlannerDateSeparator;
    const QString wanted = QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yyyy");
    // Case is ignored, so "DD.MM.YYYY" passes, while "d.M.yyyy" and "dd.MM.yy" do not. The two
    // keys must also agree: a separator "/" with "dd.MM.yyyy" is refused, because "dd/MM/yyyy" is
    // wanted.
    if (w.Label3.caption().toUpper() != wanted.toUpper()) {
        MsgBox(QStringLiteral("Dieses Programm funktioniert nur korrekt wenn") + CR +
               QStringLiteral("die Jahreszahl 4 stellen hat (2006) ") + CR + QStringLiteral(" ") +
               w.Label3.caption() + CR + QStringLiteral(" ") + CR);
        app.end();
        // Keeps the rest of the load, with its sort and its new day, from running once the end has
        // been asked for.
        return;
    }
    w.Label19.setCaption(regional("sLongDate"));
    splash(2100);

    w.AdresseAendernAbbruch.setEnabled(false);
    w.AdresseAendern.setEnabled(false);
    w.AdresseLoeschen.setEnabled(false);
    // Without a day table there is nothing to change or move through.
    if (!s.dayTableOpen())
        w.setEntryCommands(false);
    // Slot 0 of PlannerSettings is no type name: slots 1 to 7 fill names 0 to 6.
    for (int k = 0; k < 7; ++k)
        s.PlannerTypeNames[size_t(k)] = s.PlannerSettings[size_t(k + 1)];
    // Covers all eighteen boxes, indexes 0 to 17, and runs ahead of apply so that nothing apply
    // gives them is overwritten here.
    for (int i = 0; i < 18; ++i) {
        w.Feld(i).setFontName(QStringLiteral("Ms Sans Serif"));
        w.Feld(i).setFontSize(8);
    }
    PlannerSettingsFile::apply(app, s.PlannerSettings, &splash);

    // The window starts with its extra fields closed: all fourteen wait hidden, or the rows
    // the layout puts under the note would show below it over the status line.
    for (int i : {0, 12, 14, 15, 16, 3, 2, 4, 5, 6, 7, 8, 9, 10})
        w.Feld(i).setVisible(false);
    // Leaves room for the button panel and a margin: at a window width of 10800 and the designed
    // panel width of 2070 the note gets 10800 - 2240 = 8560.
    const double noteWidth = w.width() - (w.Panel3D6.width() + 170);
    const double noteHeight = w.height() - 1670;
    // In a window too small for the subtraction the note keeps the size it has, instead of getting
    // a zero or negative one.
    if (noteWidth > 0)
        w.Bemerkung.setWidth(noteWidth);
    if (noteHeight > 0)
        w.Bemerkung.setHeight(noteHeight);
    w.Command1.setCaption(QStringLiteral("V"));
    // Done after apply, so the picture panel follows the window's colour as it stands then; its
    // layout row names none.
    w.Panel3D4.setBackColor(w.backColor());
    // A failed sort does not stop the load. The flag goes to EnsureTodayEntry, which on false
    // sorts once more itself and puts the day off if that fails too; on true it looks the day up
    // by place.
    const bool daysByDate = DayNavigation::SortDaysByDate(w).isOk();

    // The clock comes before the entry because PrepareNewDayEntry builds the new day's date from
    // the captions of dia, mes and ano. With the layout's captions still in them it would be
    // 01.02.2000.
    DayClock::showToday(w, plat::sys::Clock::today());
    // May come back without a day for today: with no day table, while the file is held, or while
    // its check is still running.
    NewDayEntry::EnsureTodayEntry(w, daysByDate);

    splash(5000);
    // This is the splash box's own timer, not the window's Timer1 started above.
    if (auto* about = app.peek<AboutBox>())
        about->Timer1.setInterval(10);
    // Looked up by name, so a missing Styles control counts as not ticked; a value of 1 presses
    // Command3 on the user's behalf.
    auto* extra = app.find(QStringLiteral("Styles.Check3d1"));
    if (extra && extra->get(QStringLiteral("Value")).toInt() == 1)
        w.Command3.click();
    // Replaces the designed title with the date box's text, so it has to follow the step that
    // brings up the day.
    w.setCaption(w.Feld(13).text());
    app.unload<Message>();
}

} // namespace orbendal
