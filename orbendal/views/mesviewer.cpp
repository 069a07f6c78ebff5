/*
 * Paints one month as a fixed grid of 31 cells and keeps it in step with the main window or with
 * the month and year boxes. The timer and each change of a box lead to BuildMonthGrid, which
 * collects the inputs, lets MonthGrid::build work out the view and copies the result into the
 * controls. Outside search mode the boxes are outputs of that run; in search mode they are its
 * inputs. LookUpChosenDay depends on the date separator that BuildMonthGrid stores in om(), and
 * hands its answer on through Label18 of the main window.
 */
#include "orbendal/views/mesviewer.h"

#include "orbendal/core/DayDate.h"
#include "orbendal/core/DayEditing.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerNotice.h"
#include "orbendal/core/PlannerSound.h"
#include "orbendal/views/MonthDayRecords.h"
#include "orbendal/views/MonthGrid.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/WindowDrag.h"

#include <vector>

namespace orbendal {

using namespace plat::forms;

namespace {

// Colours are written blue, green, red from the high byte down, so 0x800000 is a dark blue and
// 0x0000FF is red.
constexpr qint32 Navy = 0x800000;
constexpr qint32 White = 0xFFFFFF;
constexpr qint32 Black = 0x000000;
constexpr qint32 Red = 0x0000FF;
constexpr qint32 Green = 0x008000;
constexpr qint32 DarkBlue = 0x800000;

const FormDesign kForm{.name = "mesviewer",
                       .caption = "Monatsübersicht",
                       .left = 0,
                       .top = 0,
                       .width = 3615,
                       .height = 2895,
                       .backColor = 0xC0C0C0,
                       .borderStyle = 0,
                       .keyPreview = true};

// clang-format off
const ControlDesign kFixed[] = {
    {.kind = Kind::Panel3D, .name = "Shape1", .left = 0, .top = 0, .width = 3615, .height = 2895, .backColor = 0xC0C0C0},
    {.kind = Kind::Panel3D, .name = "Panel3D1", .container = "Shape1", .left = 75, .top = 75, .width = 3450, .height = 375, .backColor = Navy},
    {.kind = Kind::Label, .name = "diasemana", .container = "Panel3D1", .left = 75, .top = 60, .width = 1275, .height = 240, .foreColor = White, .backColor = Navy},
    {.kind = Kind::Label, .name = "dia", .container = "Panel3D1", .left = 1365, .top = 60, .width = 255, .height = 240, .foreColor = White, .backColor = Navy},
    {.kind = Kind::Label, .name = "Label2", .container = "Panel3D1", .left = 1620, .top = 60, .width = 150, .height = 240, .caption = ".", .foreColor = White, .backColor = Navy},
    {.kind = Kind::Label, .name = "monat", .container = "Panel3D1", .left = 1770, .top = 60, .width = 1140, .height = 240, .foreColor = White, .backColor = Navy},
    {.kind = Kind::Label, .name = "ano", .container = "Panel3D1", .left = 2910, .top = 60, .width = 480, .height = 240, .foreColor = White, .backColor = Navy},
    {.kind = Kind::Label, .name = "week", .index = 1, .container = "Shape1", .left = 2940, .top = 450, .width = 360, .height = 195, .caption = "Son", .backColor = 0xC0C0C0},
    {.kind = Kind::Label, .name = "week", .index = 2, .container = "Shape1", .left = 315, .top = 450, .width = 405, .height = 195, .caption = "Mon", .backColor = 0xC0C0C0},
    {.kind = Kind::Label, .name = "week", .index = 3, .container = "Shape1", .left = 795, .top = 450, .width = 300, .height = 195, .caption = "Die", .backColor = 0xC0C0C0},
    {.kind = Kind::Label, .name = "week", .index = 4, .container = "Shape1", .left = 1230, .top = 450, .width = 285, .height = 195, .caption = "Mit", .backColor = 0xC0C0C0},
    {.kind = Kind::Label, .name = "week", .index = 5, .container = "Shape1", .left = 1620, .top = 450, .width = 360, .height = 195, .caption = "Don", .backColor = 0xC0C0C0},
    {.kind = Kind::Label, .name = "week", .index = 6, .container = "Shape1", .left = 2085, .top = 450, .width = 315, .height = 195, .caption = "Fre", .backColor = 0xC0C0C0},
    {.kind = Kind::Label, .name = "week", .index = 7, .container = "Shape1", .left = 2475, .top = 450, .width = 405, .height = 195, .caption = "Sam", .backColor = 0xC0C0C0},
    {.kind = Kind::Check3D, .name = "Check3d2", .container = "Shape1", .left = 1650, .top = 2415, .width = 1110, .height = 195, .caption = "Neu"},
    {.kind = Kind::Check3D, .name = "Check3d1", .container = "Shape1", .left = 1650, .top = 2610, .width = 1095, .height = 210, .caption = "Suchen"},
    {.kind = Kind::CommandButton, .name = "Command3", .container = "Shape1", .left = 2580, .top = 2445, .width = 735, .height = 345, .caption = "Close"},
    {.kind = Kind::Label, .name = "Label5", .container = "Shape1", .left = 60, .top = 2955, .width = 660, .height = 195, .caption = "Monat", .visible = false},
    {.kind = Kind::CommandButton, .name = "Command2", .container = "Shape1", .left = 795, .top = 2925, .width = 256, .height = 256, .caption = "<", .visible = false},
    {.kind = Kind::TextBox, .name = "Text1", .container = "Shape1", .left = 1065, .top = 2950, .width = 372, .height = 196},
    {.kind = Kind::CommandButton, .name = "Command1", .container = "Shape1", .left = 1440, .top = 2925, .width = 256, .height = 256, .caption = ">", .visible = false},
    {.kind = Kind::Label, .name = "Label6", .container = "Shape1", .left = 1620, .top = 2955, .width = 525, .height = 195, .caption = "Jahr", .visible = false},
    {.kind = Kind::CommandButton, .name = "Command4", .container = "Shape1", .left = 2175, .top = 2925, .width = 256, .height = 256, .caption = "<", .visible = false},
    {.kind = Kind::TextBox, .name = "Text2", .container = "Shape1", .left = 2445, .top = 2950, .width = 612, .height = 196},
    {.kind = Kind::CommandButton, .name = "Command5", .container = "Shape1", .left = 3060, .top = 2925, .width = 256, .height = 256, .caption = ">", .visible = false},
    {.kind = Kind::Timer, .name = "Timer1", .interval = 1000},
    // value holders right of the visible area
    {.kind = Kind::TextBox, .name = "Text3", .left = 3800, .top = 0, .width = 400, .height = 285, .visible = false},
    {.kind = Kind::Label, .name = "Label7", .left = 3800, .top = 300, .width = 400, .height = 195, .visible = false},
    {.kind = Kind::Label, .name = "mes", .left = 3800, .top = 600, .width = 400, .height = 195, .visible = false},
};
// clang-format on

// The cell grid: column lefts and row tops of the 31 day cells.
constexpr double CellLeft[7] = {315, 750, 1170, 1605, 2040, 2475, 2910};
// Day 1 is in the top left cell in each month; the weekday headers move instead of the days. Five
// rows are enough, as four full rows hold 28 days and the fifth takes 29 to 31.
constexpr double CellTop[5] = {675, 1110, 1545, 1980, 2415};

// Names of the day cells, kept alive for the designs that point at them.
const char* const DayCaptions[31] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
                                     "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22",
                                     "23", "24", "25", "26", "27", "28", "29", "30", "31"};

// Appends the 31 day cells to the fixed controls, once, and keeps the vector static so that the
// returned reference stays valid. Cell 31 gets column (31 - 1) % 7 = 2 and row (31 - 1) / 7 = 4,
// which is left 1170, top 2415.
const std::vector<ControlDesign>& designs() {
    static const std::vector<ControlDesign> all = [] {
        std::vector<ControlDesign> d(std::begin(kFixed), std::end(kFixed));
        for (int j = 1; j <= 31; ++j)
            d.push_back({.kind = Kind::Panel3D,
                         .name = "days",
                         .index = j,
                         .container = "Shape1",
                         .left = CellLeft[(j - 1) % 7],
                         .top = CellTop[(j - 1) / 7],
                         .width = 390,
                         .height = 390,
                         .caption = DayCaptions[j - 1],
                         .foreColor = Black,
                         .backColor = mesviewer::PlainBack,
                         .fontName = "MS Sans Serif",
                         .fontSize = 12,
                         .fontBold = true});
        return d;
    }();
    return all;
}

// The header label of column c (1..7): week(c + 1), and week(1) for the seventh.
int headerOf(int column) {
    // The design puts week(2) at left 315, above the first cell column, and week(1) at left 2940,
    // above the last, so the label index is one ahead of the column and wraps at the end.
    return column == 7 ? 1 : column + 1;
}

// The number at the start of a text, blanks skipped; 0 when there is none.
int valueOf(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    // Reading stops once n reaches 100000000, so at most nine digits of a number without leading
    // zeros count and the result fits an int. Text after the digits is ignored: "12a" gives 12.
    qint64 n = 0;
    for (; i < t.size() && t[i].isDigit() && n < 100000000; ++i)
        n = n * 10 + t[i].digitValue();
    return int(negative ? -n : n);
}

// At least two digits, as the "0#" format writes them.
QString twoDigits(int n) {
    // The sign is written apart from the digits because the padding would count it towards the
    // width of two: 5 becomes "05", -5 becomes "-05", and 2024 stays as it is.
    return (n < 0 ? QStringLiteral("-") : QString()) +
           QStringLiteral("%1").arg(std::abs(n), 2, 10, QLatin1Char('0'));
}

Hauptmaske& mainWindow() {
    return Application::current().get<Hauptmaske>();
}

} // namespace

mesviewer::mesviewer() : Form(kForm, designs()) {
    Timer1.onTimer = [this] { BuildMonthGrid(); };
    // The caption is set before the rebuild, but BuildMonthGrid then writes the month from its own
    // view over it. The same goes for the year below.
    Text1.onChange = [this] {
        mes.setCaption(Text1.text());
        BuildMonthGrid();
    };
    Text2.onChange = [this] {
        ano.setCaption(Text2.text());
        BuildMonthGrid();
    };
    Check3d1.onClick = [this] { searchModeSwitched(); };
    Command3.onClick = [this] { closeWindow(); };
    // Command3 is left out because it closes the window; the other four step the month or the
    // year.
    for (int b : {1, 2, 4, 5})
        ctl<Button>(QStringLiteral("Command%1").arg(b)).onClick = [this, b] { step(b); };
    onKeyDown = [this](int& KeyCode, int) { keyDown(KeyCode); };
    onActivate = [this] { fitToShape(); };
    onResize = [this] { fitToShape(); };
    WindowDrag::install(*this);
    // Shape1 fills the whole form, so dragging has to work on it and on the header labels as well,
    // not just on the form behind them.
    WindowDrag::install(*this, Shape1);
    for (int i = 1; i <= 7; ++i)
        WindowDrag::install(*this, week(i));
    MonthDayRecords::install(*this);
}

// Makes the form exactly as large as Shape1, which is the measure for both. The comparisons matter
// because this also runs on a resize: once the sizes agree nothing is set, so it can't keep
// triggering itself. A minimized or maximized window is left alone.
void mesviewer::fitToShape() {
    if (windowState() != vbNormal)
        return;
    if (width() != Shape1.width())
        setWidth(Shape1.width());
    if (height() != Shape1.height())
        setHeight(Shape1.height());
}

void mesviewer::BuildMonthGrid() {
    Hauptmaske& w = mainWindow();
    auto& s = om();
    // The separator is the first character of a label in the main window. It is stored in the
    // shared state because LookUpChosenDay joins its date with it later.
    s.PlannerDateSeparator = w.Label2.caption().left(1);
    const MonthGrid::View v = MonthGrid::build({.entryDate = w.Feld(13).text(),
                                                .separator = s.PlannerDateSeparator,
                                                .searchMode = Check3d1.value() == 1,
                                                .monthBox = Text1.text(),
                                                .yearBox = Text2.text()});
    dia.setCaption(v.dia);
    // The old highlight is not remembered, so all cells are reset before the new one is painted.
    // This is skipped when the cell already has CurrentBack, and also when highlight is 0, in
    // which case the earlier colours stay and no cell with index 0 is asked for.
    if (v.highlight > 0 && days(v.highlight).backColor() != CurrentBack) {
        for (int j = 1; j <= 31; ++j) {
            days(j).setBackColor(PlainBack);
            days(j).setForeColor(Black);
        }
        days(v.highlight).setBackColor(CurrentBack);
        days(v.highlight).setForeColor(White);
    }
    mes.setCaption(v.mes);
    ano.setCaption(v.ano);
    // In search mode the boxes belong to the user, and writing them here would undo what was typed
    // or stepped. Otherwise they follow the view, so that LookUpChosenDay, which reads month and
    // year from them, gets the month on display.
    if (Check3d1.value() != 1) {
        // Each box change runs the builder once more; the same text raises nothing.
        Text1.setText(v.mes);
        Text2.setText(v.ano);
    }
    // Month name, weekday and headers are optional in the view; where one is absent, the caption
    // from the previous run stays.
    if (v.monat)
        monat.setCaption(*v.monat);
    if (v.weekday)
        diasemana.setCaption(*v.weekday);
    // The view lists the headers from left to right starting at 0, so entry 0 goes to column 1,
    // which is week(2).
    if (v.header)
        for (int c = 1; c <= 7; ++c)
            week(headerOf(c)).setCaption((*v.header)[size_t(c - 1)]);
    // Each header goes back to black first, so the red leaves its old column when the month
    // changes. The Sunday column is recognised by its caption "Son", so that text has to match
    // what the view supplies.
    for (int i = 1; i <= 7; ++i) {
        week(i).setForeColor(Black);
        if (week(i).caption() == QLatin1String("Son")) {
            week(i).setForeColor(Red);
            PaintSundayColumn();
        }
    }
    // Only the last three cells can be missing in a month: shown[0] stands for day 29 and shown[2]
    // for day 31.
    for (int d = 29; d <= 31; ++d)
        days(d).setVisible(v.shown[size_t(d - 29)]);
}

void mesviewer::PaintSundayColumn() {
    // Clears the Sunday colour of the month shown before. Black digits mark an ordinary cell; the
    // current day has white ones and so keeps its background in this pass.
    for (int j = 1; j <= 31; ++j)
        if (days(j).foreColor() == Black)
            days(j).setBackColor(PlainBack);
    for (int c = 1; c <= 7; ++c) {
        if (week(headerOf(c)).caption() != QLatin1String("Son"))
            continue;
        // With "Son" above column 3 this colours the days 3, 10, 17, 24 and 31.
        for (int j = c; j <= 31; j += 7)
            days(j).setBackColor(SundayBack);
    }
}

void mesviewer::searchModeSwitched() {
    const bool on = Check3d1.value() == 1;
    for (Control* c :
         std::initializer_list<Control*>{&Command2, &Command1, &Command4, &Command5, &Label5, &Label6})
        c->setVisible(on);
    // The height is what hides the month and year boxes: they have no visible flag of their own
    // switched here and start at 2950, below 2920, while 3222 uncovers the row down to its
    // buttons' lower edge at 3181. Shape1 has to be sized before the form, since fitToShape pulls
    // the form to the height of Shape1 on a resize.
    Shape1.setHeight(on ? 3222 : 2920);
    setHeight(on ? 3222 : 2920);
}

// Does not rebuild the grid itself: setting Text1 or Text2 raises their change handlers, which do.
// Those handlers also copy the box text into the caption, so the box has the last word. Months
// stop at 1 and 12 without carrying into the year; "09" steps forward to "10", while "12" stays.
// The year stops at 1 going down and has no upper limit here.
void mesviewer::step(int button) {
    switch (button) {
    case 1:
        if (valueOf(mes.caption()) == 12)
            return;
        mes.setCaption(twoDigits(valueOf(mes.caption()) + 1));
        Text1.setText(twoDigits(valueOf(Text1.text()) + 1));
        break;
    case 2:
        if (valueOf(mes.caption()) == 1)
            return;
        mes.setCaption(twoDigits(valueOf(mes.caption()) - 1));
        Text1.setText(twoDigits(valueOf(Text1.text()) - 1));
        break;
    case 4:
        if (valueOf(ano.caption()) == 1)
            return;
        ano.setCaption(QString::number(valueOf(ano.caption()) - 1));
        Text2.setText(QString::number(valueOf(Text2.text()) - 1));
        break;
    case 5:
        ano.setCaption(QString::number(valueOf(ano.caption()) + 1));
        Text2.setText(QString::number(valueOf(Text2.text()) + 1));
        break;
    }
}

// Takes the key by reference: the handled keys are set to 0 at the end so that they go no further,
// while the default branch returns early and leaves other keys to the focused control. Escape
// clicks Command3, so key and button share one way of closing.
void mesviewer::keyDown(int& key) {
    const QChar CR(13);
    switch (key) {
    case vbKeyEscape:
        Command3.click();
        break;
    case vbKeyF1:
        MsgBox(QStringLiteral(" ") + CR + QStringLiteral("Indicador do mes") + CR + QStringLiteral(" ") + CR +
               QStringLiteral("ESC = Sair ") + CR + QStringLiteral("F2  = Modo de criação ") + CR +
               QStringLiteral("F6  = Modo de procura ") + CR);
        break;
    case vbKeyF2:
        setCreating(Check3d2.value() != 1);
        break;
    case vbKeyF6:
        Check3d1.setValue(Check3d1.value() == 1 ? 0 : 1);
        break;
    default:
        return;
    }
    key = 0;
}

// Hides the form instead of unloading it, so its state has to be put back by hand: both modes are
// switched off, and the next opening starts by following the main window's day. Hiding comes first
// so that the reset isn't seen. The main window is activated only if it is shown already.
void mesviewer::closeWindow() {
    hide();
    PlannerSound::PlayFormClickSound();
    for (Control* c :
         std::initializer_list<Control*>{&Command2, &Command1, &Command4, &Command5, &Label5, &Label6})
        c->setVisible(false);
    Check3d1.setValue(0);
    Check3d2.setValue(0);
    hide();
    Hauptmaske& w = mainWindow();
    if (w.isShown())
        w.activateWindow();
}

void mesviewer::LookUpChosenDay() {
    auto& s = om();
    Hauptmaske& w = mainWindow();
    // Day, month and year are joined as they stand in the boxes: "7", "03" and "2024" with the
    // separator "." give "7.03.2024".
    const QString date =
        Text3.text() + s.PlannerDateSeparator + Text1.text() + s.PlannerDateSeparator + Text2.text();
    // The main window's day stays current, whatever is found.
    const auto found = MonthDayRecords::onFile(date);
    // The result has three outcomes, so a failed read must be sorted out before value() is asked
    // for. Label18 is the only answer a caller gets, and it is set in each branch so that no mark
    // from an earlier look-up remains.
    if (!found) {
        // A look-up that could not read is no free date: no day is made on it.
        MonthDayRecords::tellCannotShow(date, found.status());
        w.Label18.setCaption(QString());
    } else if (found.value()) {
        PlannerNotice::show(QStringLiteral("Vorhandenes Datum wird geöffnet"), DarkBlue, 1000);
        w.Label18.setCaption(QStringLiteral("FOUND"));
    } else {
        // This only announces the new day and marks the date as free; no day is made in this
        // method.
        PlannerNotice::show(QStringLiteral("Neuer Datensatz für aktuelles Datum wird erstellt") + QChar(13) +
                                date,
                            Green, 1000);
        w.Label18.setCaption(QStringLiteral("OK"));
    }
}

// The tick alone is not enough: a box that is ticked but disabled counts as off, so no day is made
// while it is held off.
bool mesviewer::creating() const {
    return Check3d2.value() == 1 && Check3d2.enabled();
}

// Switching on while the box is disabled has no effect beyond leaving it unticked; switching off
// works at any time.
void mesviewer::setCreating(bool on) {
    Check3d2.setValue(on && Check3d2.enabled() ? 1 : 0);
}

void mesviewer::SetTypeBoxesEnabled(bool flag) {
    DayEditing::SetDayEditMode(mainWindow(), flag);
}

} // namespace orbendal
