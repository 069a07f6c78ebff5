/*
 * Lists the days whose date fits a pattern, in a window with filters by day, month and year. The
 * filter buttons lead to filter(), which turns the typed texts into a pattern, stores the
 * criterion and has LoadMonthList() fill the list through refill(); the month box and the year
 * check box go there by way of Command2. The window's place is kept in four label captions of the
 * main window, written by keepPlace() and read by load(). When the file is left, fileLeft()
 * empties the list, and followDays() fills it again once a day table is open.
 */
#include "orbendal/views/malasp.h"

#include "orbendal/core/DayDate.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerNotice.h"
#include "orbendal/core/PlannerSound.h"
#include "orbendal/settings/Message.h"
#include "orbendal/views/DayLists.h"
#include "orbendal/views/ListPrint.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/shared/MonthChoice.h"
#include "platform/system/Clock.h"

namespace orbendal {

using namespace plat::forms;

namespace {

constexpr qint32 NoticeBlue = 0xC40000; // red 0, green 0, blue 196
const QChar CR(13);

const FormDesign kForm{
    .name = "malasp", .caption = "Data", .left = 1200, .top = 1200, .width = 5640, .height = 6750};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Frame3D, .name = "Frame3D2", .left = 15, .top = 0, .width = 5565, .height = 6660},
    {.kind = Kind::ComboBox, .name = "Combo1", .container = "Frame3D2", .left = 120, .top = 192, .width = 1692, .height = 315, .style = 2},
    {.kind = Kind::CommandButton, .name = "Command1", .container = "Frame3D2", .left = 120, .top = 540, .width = 1665, .height = 225, .caption = "Alle Einträge"},
    {.kind = Kind::TextBox, .name = "Text2", .container = "Frame3D2", .left = 1920, .top = 216, .width = 550, .height = 192},
    {.kind = Kind::TextBox, .name = "Text1", .container = "Frame3D2", .left = 1920, .top = 432, .width = 550, .height = 192, .foreColor = 0x000000, .backColor = 0xFFFFFF},
    {.kind = Kind::TextBox, .name = "Text3", .container = "Frame3D2", .left = 1920, .top = 660, .width = 550, .height = 192},
    {.kind = Kind::CommandButton, .name = "Command5", .container = "Frame3D2", .left = 2472, .top = 216, .width = 800, .height = 228, .caption = "Tag"},
    {.kind = Kind::CommandButton, .name = "Command2", .container = "Frame3D2", .left = 2472, .top = 432, .width = 800, .height = 228, .caption = "Monat"},
    {.kind = Kind::CommandButton, .name = "Command6", .container = "Frame3D2", .left = 2472, .top = 660, .width = 800, .height = 228, .caption = "Jahr"},
    {.kind = Kind::CheckBox, .name = "Check1", .container = "Frame3D2", .left = 1920, .top = 880, .width = 3555, .height = 195, .value = 1},
    {.kind = Kind::Ribbon, .name = "AZCHECK", .container = "Frame3D2", .left = 3264, .top = 192, .width = 516, .height = 700, .caption = "Z-A"},
    {.kind = Kind::Command3D, .name = "Command3D2", .container = "Frame3D2", .left = 3768, .top = 192, .width = 850, .height = 700, .caption = "Drucken"},
    {.kind = Kind::Command3D, .name = "Command3D1", .container = "Frame3D2", .left = 4608, .top = 192, .width = 852, .height = 700, .caption = "Schliessen"},
    {.kind = Kind::Label, .name = "Label3", .container = "Frame3D2", .left = 90, .top = 855, .width = 810, .height = 225, .caption = "0", .foreColor = 0xFFFFFF, .backColor = 0x000000},
    {.kind = Kind::Label, .name = "label1", .container = "Frame3D2", .left = 960, .top = 870, .width = 1110, .height = 195, .caption = "Einträge"},
    {.kind = Kind::ListBox, .name = "Schnelleauswahlliste", .container = "Frame3D2", .left = 90, .top = 1080, .width = 5400, .height = 5295, .foreColor = 0xFFFF00, .backColor = 0x000000},
    {.kind = Kind::Label, .name = "Label2", .visible = false},
};
// clang-format on

// The filter buttons: the pattern with the year box ticked or not (D, M, Y stand for the
// typed day, month and year), whether empty boxes get wildcards first, and what the notice
// names while the list loads.
struct FilterRow {
    // Control name; filter() finds its row by comparing it with the name of the clicked button, so
    // it must match kControls.
    const char* button;
    const char* unticked;
    const char* ticked;
    bool fillEmpty;
    char noticeOf; // 'D' day, 'Y' year, 0: only the list's own notice
    // Whether the list takes the focus after loading. Command2, which the year check box also
    // clicks, leaves the focus where it was.
    bool focusList;
};
// clang-format off
constexpr FilterRow Filters[] = {
    {"Command1", "??????????", "??????Y", false, 0, true},
    {"Command2", "???M?????", "???M?Y", true, 0, false},
    {"Command5", "D????????", "D????Y", true, 'D', true},
    {"Command6", "??????Y", "??????Y", true, 'Y', true},
};
// clang-format on

Hauptmaske& mainWindow() {
    return Application::current().get<Hauptmaske>();
}

} // namespace

malasp::malasp() : Form(kForm, kControls) {
    onLoad = [this] { load(); };
    onResize = [this] {
        // Minimized or maximized, the window neither refits the list nor overwrites the place kept
        // for the normal state.
        if (windowState() != vbNormal)
            return;
        keepPlace();
        DayLists::fitListWindow(*this, Frame3D2, Schnelleauswahlliste);
    };
    onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyEscape) {
            KeyCode = 0;
            closeWindow();
        }
    };
    setKeyPreview(true);
    Combo1.onClick = [this] {
        // A chosen month is handed the same click as the "Monat" button, so both ways build the
        // criterion in one place.
        plat::shared::MonthChoice::choose({Combo1, Text1, [this] { Command2.click(); }});
    };
    Text1.onChange = [this] { plat::shared::MonthChoice::limit(Text1, 2); };
    Text3.onChange = [this] {
        Check1.setCaption(QStringLiteral("Dia e mes somente do ano ") + Text3.text());
    };
    // Ticking or unticking applies the month filter, even when the list was last filtered by day
    // or year.
    Check1.onClick = [this] { Command2.click(); };
    for (const FilterRow& f : Filters) {
        Button& b = ctl<Button>(QString::fromLatin1(f.button));
        // b refers to the form's own control, so the captured reference stays good after the loop.
        // The row is not captured; filter() looks it up again.
        b.onClick = [this, &b] { filter(b); };
    }
    // Reloads with the criterion last stored; refill() reads the button's new state itself, so no
    // pattern has to be built again.
    AZCHECK.onClick = [this] { LoadMonthList(); };
    Schnelleauswahlliste.onClick = [this] {
        DayLists::openSelected(Schnelleauswahlliste);
        Command3D1.setFocus();
    };
    Command3D2.onClick = [this] { askPrint(); };
    Command3D1.onClick = [this] { closeWindow(); };
    closeBy(Command3D1);
}

// Restores the window's place, presets the boxes to today and loads the current month. The
// captions of Label10 to Label13 hold top, left, height and width, in the order keepPlace() writes
// them; one that is no number leaves that measure as it is.
void malasp::load() {
    Hauptmaske& w = mainWindow();
    bool ok[4] = {};
    const double place[4] = {
        w.Label10.caption().trimmed().toDouble(&ok[0]), w.Label11.caption().trimmed().toDouble(&ok[1]),
        w.Label12.caption().trimmed().toDouble(&ok[2]), w.Label13.caption().trimmed().toDouble(&ok[3])};
    if (ok[0])
        setTop(place[0]);
    if (ok[1])
        setLeft(place[1]);
    // Height and width must be above zero, while top and left may also be zero or negative.
    if (ok[2] && place[2] > 0)
        setHeight(place[2]);
    if (ok[3] && place[3] > 0)
        setWidth(place[3]);
    setBackColor(w.backColor());
    Combo1.clear();
    // monthName() is given two-digit texts, "01" to "12". The items stand in calendar order, so
    // September is item 8, one less than its number.
    for (int m = 1; m <= 12; ++m)
        Combo1.addItem(DayDate::monthName(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))));
    const QDate today = plat::sys::Clock::today();
    // Selecting the month can set off the combo box's click and with it the month filter, before
    // day and year are filled in. While the flag is set LoadMonthList() returns at once, so the
    // list is loaded a single time, by the click on Command2 below.
    fillWaits_ = true;
    Combo1.setListIndex(today.month() - 1);
    fillWaits_ = false;
    Text2.setText(today.toString(QStringLiteral("dd")));
    Text3.setText(today.toString(QStringLiteral("yyyy")));
    // Comes after Text3 is set, because that box's change handler writes a different caption.
    Check1.setCaption(QStringLiteral("Nur Monat von ") + Text3.text() + QStringLiteral(" anzeigen"));
    Command2.click();
    DayLists::select(Schnelleauswahlliste, w.Laufendenummer.caption().trimmed().toLongLong());
}

void malasp::filter(const Button& button) {
    const FilterRow* row = nullptr;
    for (const FilterRow& f : Filters)
        if (button.name() == QLatin1String(f.button))
            row = &f;
    if (!row)
        return;
    // Put up before empty boxes get their wildcards, so it names the text as typed.
    // LoadMonthList() closes it after loading.
    if (row->noticeOf && isShown())
        PlannerNotice::show(QStringLiteral("Die Liste aller Datensätze wird geladen '") +
                                (row->noticeOf == 'D' ? Text2.text() : Text3.text()) + QStringLiteral("'") +
                                CR + QStringLiteral("Bitte warten..."),
                            NoticeBlue);
    // The wildcards are written into the boxes themselves and stay visible there. Their number
    // matches the length of the part, two for day and month and four for the year, so that the
    // pattern keeps the ten characters of a date such as "05.09.2005".
    if (row->fillEmpty) {
        if (Text1.text().isEmpty())
            Text1.setText(QStringLiteral("??"));
        if (Text2.text().isEmpty())
            Text2.setText(QStringLiteral("??"));
        if (Text3.text().isEmpty())
            Text3.setText(QStringLiteral("????"));
    }
    QString pattern = QString::fromLatin1(Check1.value() == 1 ? row->ticked : row->unticked);
    // Placeholders first, so a typed D, M or Y is never read as one.
    pattern.replace(QLatin1Char('D'), QChar(1))
        .replace(QLatin1Char('M'), QChar(2))
        .replace(QLatin1Char('Y'), QChar(3));
    pattern.replace(QChar(1), Text2.text()).replace(QChar(2), Text1.text()).replace(QChar(3), Text3.text());
    MonthListCriterion = DayLists::monthCriterion(pattern);
    LoadMonthList();
    if (row->focusList)
        Schnelleauswahlliste.setFocus();
}

// Loads by the stored MonthListCriterion with a notice around it. Does nothing while load() is
// still filling the boxes.
void malasp::LoadMonthList() {
    if (fillWaits_)
        return;
    auto& app = Application::current();
    if (isShown())
        PlannerNotice::show(QStringLiteral("Monatsliste wird geladen '") + Combo1.text() +
                                QStringLiteral("'") + CR + QStringLiteral("Bitte warten..."),
                            NoticeBlue);
    refill();
    app.unload<Message>();
}

// Fills the list without the loading notice and selects the main window's day in it. False means
// the days could not be read for now: lines, count and emptiedByLeave_ are then unchanged, so
// followDays() can try again. quiet suppresses the message, not the attempt.
bool malasp::refill(bool quiet) {
    const auto result = DayLists::load(MonthListCriterion, DayLists::Kind::Month, AZCHECK.value());
    // A month whose days could not be read is no month without days: the lines stay.
    if (result.why.heldForNow()) {
        if (!quiet)
            MsgBox(QStringLiteral("Die Monatsliste kann nicht geladen werden. ") + result.why.message(),
                   vbExclamation);
        return false;
    }
    DayLists::fill(Schnelleauswahlliste, result.lines);
    Label3.setCaption(QStringLiteral(" %1").arg(Schnelleauswahlliste.listCount()));
    DayLists::select(Schnelleauswahlliste, mainWindow().Laufendenummer.caption().trimmed().toLongLong());
    // Any successful fill ends the waiting, also one started by a filter button, so followDays()
    // does not load the list a second time.
    emptiedByLeave_ = false;
    return true;
}

// Drops the lines of the file being left and marks the list for followDays(). Clearing unreadSaid_
// lets the next file report a failed load once more.
void malasp::fileLeft() {
    Schnelleauswahlliste.clear();
    Label3.setCaption(QStringLiteral(" 0"));
    emptiedByLeave_ = true;
    unreadSaid_ = false;
}

// Acts just on a list emptied by fileLeft(), and not before a day table is open; repeated calls
// are harmless after a successful fill.
void malasp::followDays() {
    if (!emptiedByLeave_ || !om().dayTableOpen())
        return;
    // The next file held by another program: tried again at the next chance, said once.
    if (!refill(unreadSaid_))
        unreadSaid_ = true;
}

// The captions must keep the order load() reads: top, left, height, width. The leading blank does
// no harm, since load() trims it before converting.
void malasp::keepPlace() {
    Hauptmaske& w = mainWindow();
    w.Label10.setCaption(QStringLiteral(" %1").arg(top()));
    w.Label11.setCaption(QStringLiteral(" %1").arg(left()));
    w.Label12.setCaption(QStringLiteral(" %1").arg(height()));
    w.Label13.setCaption(QStringLiteral(" %1").arg(width()));
}

// Escape and the close button both end here. The place is kept before the window is hidden; the
// form is not unloaded, so its lines and criterion remain.
void malasp::closeWindow() {
    PlannerSound::PlayFormClickSound();
    keepPlace();
    hide();
}

// The count is handed over as the caption shows it, with its leading blank, and printing starts
// only after a yes.
void malasp::askPrint() {
    if (ListPrint::confirm(Label3.caption()))
        PrintMonthList();
}

void malasp::PrintMonthList() {
    ListPrint::print(ListPrint::Mode::MonthList);
}

} // namespace orbendal
