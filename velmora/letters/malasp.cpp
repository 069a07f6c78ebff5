/*
 * Runs the birthday list window, which picks entries by month, day or year. The month box and the
 * three buttons lead to listBy, which stores the criteria in vm() and then has MailMergeList fill
 * the list, so the criteria must be set before the fill. Clicks on lines and the opening of the
 * print window go to ListWindowActions, with Label9 handed along as the state shared between them.
 * While malaview reports a run in progress, listBy and the key handler do nothing. Closing the
 * window or going to the label settings unloads malaview first.
 */
#include "velmora/letters/malasp.h"

#include "platform/forms/Application.h"
#include "platform/shared/MonthChoice.h"
#include "platform/system/Clock.h"
#include "velmora/core/Velmora.h"
#include "velmora/letters/ListWindowActions.h"
#include "velmora/letters/MailMergeList.h"
#include "velmora/letters/mala.h"
#include "velmora/letters/malaview.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/RecordToMask.h"

namespace velmora {

using namespace plat::forms;
using plat::shared::MonthChoice;

namespace {
// keyPreview lets the form see a key before the focused control does; without it the function keys
// would go to the list or a text box instead of keyDown. Position and size here are only starting
// values, since load() replaces them with those of the serial-letter window.
const FormDesign MalaspForm{.name = "malasp",
                            .caption = "Geburtstagsliste",
                            .left = 3660,
                            .top = 1710,
                            .width = 5670,
                            .height = 6795,
                            .backColor = RGB(192, 192, 192),
                            .fontName = "Small Fonts",
                            .keyPreview = true};

// clang-format off
const ControlDesign MalaspControls[] = {
    {.kind = Kind::Frame3D, .name = "Frame3D2", .left = 45, .top = 30, .width = 5565, .height = 5940},
    {.kind = Kind::ComboBox, .name = "Combo1", .container = "Frame3D2", .left = 120, .top = 240, .width = 1700, .height = 315, .style = 2},
    {.kind = Kind::Label, .name = "Label8", .container = "Frame3D2", .left = 1900, .top = 270, .width = 600, .height = 210, .caption = "Monat:"},
    {.kind = Kind::TextBox, .name = "Text1", .container = "Frame3D2", .left = 2500, .top = 240, .width = 450, .height = 285, .maxLength = 2},
    {.kind = Kind::CommandButton, .name = "Command2", .container = "Frame3D2", .left = 3000, .top = 240, .width = 900, .height = 285, .caption = "Monat"},
    {.kind = Kind::Ribbon, .name = "AZCHECK", .container = "Frame3D2", .left = 4776, .top = 240, .width = 684, .height = 285, .caption = "A-Z"},
    {.kind = Kind::Label, .name = "Label7", .container = "Frame3D2", .left = 120, .top = 630, .width = 400, .height = 210, .caption = "Tag:"},
    {.kind = Kind::TextBox, .name = "Text2", .container = "Frame3D2", .left = 520, .top = 600, .width = 450, .height = 285, .maxLength = 2},
    {.kind = Kind::CommandButton, .name = "Command5", .container = "Frame3D2", .left = 1020, .top = 600, .width = 700, .height = 285, .caption = "Tag"},
    {.kind = Kind::Label, .name = "Label13", .container = "Frame3D2", .left = 1900, .top = 630, .width = 500, .height = 210, .caption = "Jahr:"},
    {.kind = Kind::TextBox, .name = "Text3", .container = "Frame3D2", .left = 2400, .top = 600, .width = 650, .height = 285, .maxLength = 4},
    {.kind = Kind::CommandButton, .name = "Command6", .container = "Frame3D2", .left = 3100, .top = 600, .width = 700, .height = 285, .caption = "Jahr"},
    {.kind = Kind::Label, .name = "Label4", .container = "Frame3D2", .left = 4776, .top = 630, .width = 684, .height = 210, .caption = "0", .foreColor = RGB(0, 0, 255)},
    {.kind = Kind::Label, .name = "Label3", .container = "Frame3D2", .left = 96, .top = 960, .width = 816, .height = 228, .caption = "0", .foreColor = RGB(255, 255, 255), .backColor = RGB(0, 0, 0), .alignment = 1, .borderStyle = 1},
    {.kind = Kind::Label, .name = "Label1", .container = "Frame3D2", .left = 960, .top = 984, .width = 1044, .height = 192, .caption = "Einträge"},
    {.kind = Kind::ListBox, .name = "Schnelleauswahlliste", .container = "Frame3D2", .left = 96, .top = 1260, .width = 5400, .height = 4560, .backColor = RGB(0, 255, 255)},
    {.kind = Kind::Command3D, .name = "Command3d4", .left = 3000, .top = 6030, .width = 855, .height = 690, .caption = "Drucken"},
    {.kind = Kind::Command3D, .name = "Command3D3", .left = 3870, .top = 6030, .width = 855, .height = 690, .caption = "Etiketten"},
    {.kind = Kind::Command3D, .name = "Command3D1", .left = 4740, .top = 6030, .width = 855, .height = 690, .caption = "Schliessen"},
    {.kind = Kind::Command3D, .name = "Command3D2", .left = 3000, .top = 6030, .width = 2535, .height = 690, .caption = "Drucken Abbrechen", .visible = false},
    {.kind = Kind::Label, .name = "Label9", .left = 5760, .top = 840, .width = 1668, .height = 192, .visible = false},
    {.kind = Kind::Label, .name = "Label18", .left = 120, .top = 6030, .width = 795, .height = 210, .caption = "Colunas:", .visible = false},
    {.kind = Kind::Label, .name = "Label5", .left = 945, .top = 6030, .width = 495, .height = 210, .caption = "0", .visible = false, .borderStyle = 1},
    {.kind = Kind::Label, .name = "Label2", .left = 1500, .top = 6270, .width = 495, .height = 210, .caption = "0", .visible = false},
    {.kind = Kind::Label, .name = "Label19", .left = 330, .top = 6270, .width = 585, .height = 210, .caption = "Item:", .alignment = 1, .visible = false},
    {.kind = Kind::Label, .name = "Label17", .left = 945, .top = 6270, .width = 495, .height = 210, .caption = "0", .visible = false, .borderStyle = 1},
    {.kind = Kind::Label, .name = "Label6", .left = 1500, .top = 6480, .width = 495, .height = 210, .caption = "0", .visible = false},
    {.kind = Kind::Label, .name = "Label16", .left = 120, .top = 6480, .width = 795, .height = 210, .caption = "Paginas:", .alignment = 1, .visible = false},
    {.kind = Kind::Label, .name = "Label15", .left = 945, .top = 6480, .width = 495, .height = 210, .caption = "0", .visible = false, .borderStyle = 1},
};
// clang-format on

constexpr const char* KeyHelp[] = {" ",
                                   "Funções do teclado",
                                   " ",
                                   "F3 = Previsão da mala direta ",
                                   "F5 = Sair da mala direta",
                                   "F6 = Configurar etiquetas "};
} // namespace

// Only wires events; data is first put into the controls in load(). The handlers capture this and
// so are valid only as long as the window object lives.
malasp::malasp() : Form(MalaspForm, MalaspControls) {
    onLoad = [this] { load(); };
    onActivate = [this] { activate(); };
    onResize = [this] { layout(); };
    onKeyDown = [this](int& key, int) { keyDown(key); };
    // The month box hands over Text1 as the target and listBy(0) as the follow-up, so a choice in
    // the box takes the same path as the month button.
    Combo1.onClick = [this] { MonthChoice::choose({Combo1, Text1, [this] { listBy(0); }}); };
    // The limits repeat the maxLength values of the design table: two characters for month and
    // day, four for the year. Change both together.
    Text1.onChange = [this] { MonthChoice::limit(Text1, 2); };
    Text2.onChange = [this] { MonthChoice::limit(Text2, 2); };
    Text3.onChange = [this] { MonthChoice::limit(Text3, 4); };
    Command2.onClick = [this] { listBy(0); };
    Command5.onClick = [this] { listBy(1); };
    Command6.onClick = [this] { listBy(2); };
    // Refills without touching BirthdayCriteria, so a change of direction keeps the month, day or
    // year chosen last.
    AZCHECK.onClick = [] { MailMergeList::FillBirthdayList(); };
    Schnelleauswahlliste.onClick = [this] {
        ListWindowActions::lineClicked(Schnelleauswahlliste, Label4, Label9);
    };
    Schnelleauswahlliste.onDblClick = [this] {
        ListWindowActions::lineDoubleClicked(
            Schnelleauswahlliste, QStringLiteral("Der Anfang der zu Druckenden Liste wurde definiert\rWählen "
                                                 "Sie jetz den letzten zu druckenden Eintrag aus"));
    };
    Schnelleauswahlliste.onMouseMove = [](int, int, double, double) { ListWindowActions::mouseOverList(); };
    Label4.onClick = [this] { ListWindowActions::positionClicked(Label4); };
    Command3d4.onClick = [this] { ListWindowActions::openPrintWindow(Label9); };
    Command3D1.onClick = [this] { close(); };
    closeBy(Command3D1);
    Command3D3.onClick = [this] { openLabelSettings(); };
    // Asks for a stop rather than closing anything; keyDown ignores the keyboard during a run, so
    // this button is the way to break it off from here.
    Command3D2.onClick = [] { ListWindowActions::requestStop(); };
}

// Needs the serial-letter window for its geometry and list look, whose colours replace the cyan
// background of the design table.
void malasp::load() {
    // Position, size and the list's look come from the serial-letter window.
    auto& letters = app().get<mala>();
    move(letters.left(), letters.top(), letters.width(), letters.height());
    auto& from = letters.Schnelleauswahlliste;
    Schnelleauswahlliste.setFontName(from.fontName());
    Schnelleauswahlliste.setFontSize(from.fontSize());
    Schnelleauswahlliste.setBackColor(from.backColor());
    Schnelleauswahlliste.setForeColor(from.foreColor());
    MonthChoice::fill(Combo1);
    // The date is read once, so month, caption, day and year agree even if midnight passes during
    // loading.
    const QDate today = plat::sys::Clock::today();
    const QString date = today.toString(QStringLiteral("MM-dd-yyyy"));
    // List indexes start at 0 and months at 1: March is index 2.
    Combo1.setListIndex(today.month() - 1);
    Frame3D2.setCaption(QStringLiteral("Systemdatum: ") + date + QStringLiteral(" (Monat/Tag/Jahr) "));
    // Cuts by fixed position from MM-dd-yyyy: "03-17-2024" gives "17" here and "2024" for the
    // year. A change of the format string must change these cuts too.
    Text2.setText(date.mid(3, 2));
    Text3.setText(date.right(4));
}

void malasp::activate() {
    ListWindowActions::activationGuard(*this, Schnelleauswahlliste);
}

// Fits the frame to the window, the list to the frame, and the buttons and run labels below the
// frame. A minimised or maximised window keeps the layout it has.
void malasp::layout() {
    if (windowState() != vbNormal)
        return;
    // Too small a window leaves the frame at its last size instead of giving it a zero or negative
    // one. A window of 5670 by 6795 gives a frame of 5470 by 5495.
    if (width() - 200 > 0 && height() - 1300 > 0)
        Frame3D2.move(Frame3D2.left(), Frame3D2.top(), width() - 200, height() - 1300);
    // Read after the move, so the list and the buttons follow the new frame size, or the old one
    // if the move was skipped.
    const double fw = Frame3D2.width(), fh = Frame3D2.height();
    if (fw - 150 > 0 && fh - 1100 > 0)
        Schnelleauswahlliste.move(Schnelleauswahlliste.left(), Schnelleauswahlliste.top(), fw - 150,
                                  fh - 1100);
    // The buttons are set leftwards from r. With a frame at 45 and 5470 wide, r is 5415, and
    // buttons 855 wide start at 4560, 3705 and 2850.
    const double r = Frame3D2.left() + fw - 100, row = fh + 50;
    Command3D1.move(r - Command3D1.width(), row);
    Command3D3.move(r - Command3D1.width() - Command3D3.width(), row);
    // Counts the width of Command3D3 twice, which relies on Command3d4 being equally wide.
    Command3d4.move(r - Command3D1.width() - 2 * Command3D3.width(), row);
    // The stop button takes the same place as the print button; it starts out invisible.
    Command3D2.move(r - Command3D1.width() - 2 * Command3D3.width(), row);
    for (const char* n : {"Label18", "Label5"})
        ctl<Label>(QString::fromLatin1(n)).setTop(fh + 50);
    for (const char* n : {"Label19", "Label17", "Label2"})
        ctl<Label>(QString::fromLatin1(n)).setTop(fh + 300);
    for (const char* n : {"Label16", "Label15", "Label6"})
        ctl<Label>(QString::fromLatin1(n)).setTop(fh + 550);
}

// Part 0 is the month, 1 the day, and any other value the year. With "17" in Text2, listBy(1)
// builds the criteria from P::Day and "17".
void malasp::listBy(int part) {
    if (malaview::isRunning())
        return;
    if (Text1.text().isEmpty())
        Text1.setText(QStringLiteral("??"));
    using P = MailMergeList::BirthdayPart;
    const P which = part == 0 ? P::Month : part == 1 ? P::Day : P::Year;
    const QString box = part == 0 ? Text1.text() : part == 1 ? Text2.text() : Text3.text();
    vm().BirthdayCriteria = MailMergeList::birthdayCriteria(which, box);
    Label3.setCaption(QString::number(Schnelleauswahlliste.listCount()));
    MailMergeList::FillBirthdayList();
    // The focus is set only on a visible window, as a hidden one cannot take it.
    if (isShown())
        Schnelleauswahlliste.setFocus();
}

void malasp::keyDown(int key) {
    if (malaview::isRunning())
        return;
    switch (key) {
    case vbKeyEscape:
        // Escape only hides the window, so its fields and list stay loaded, whereas F5 goes
        // through close() and unloads it.
        app().unload<malaview>();
        if (Hauptmaske* hm = app().peek<Hauptmaske>())
            hm->show();
        hide();
        break;
    case vbKeyF1:
        ListWindowActions::showKeyList(KeyHelp);
        break;
    // Key codes of the function keys are consecutive, so F1 + 2 is F3, F1 + 4 is F5 and F1 + 5 is
    // F6, matching KeyHelp.
    case vbKeyF1 + 2:
        ListWindowActions::openPrintWindow(Label9);
        break;
    case vbKeyF1 + 4:
        close();
        break;
    case vbKeyF1 + 5:
        openLabelSettings();
        break;
    default:
        break;
    }
}

void malasp::close() {
    app().unload<malaview>();
    // Cleared once malaview is gone, so that no mark of the print window is left for lineClicked
    // or openPrintWindow to find.
    Label9.setCaption(QString());
    for (const char* n : {"Label18", "Label5", "Label19", "Label17", "Label16", "Label15"})
        ctl<Label>(QString::fromLatin1(n)).setVisible(false);
    // The labels are reset before this point because the controls should not be used once the
    // window is unloaded.
    unload();
    RecordToMask();
    if (Hauptmaske* hm = app().peek<Hauptmaske>()) {
        // Restored before show(), so the main window does not come back as a mere taskbar entry.
        if (hm->windowState() == vbMinimized)
            hm->setWindowState(vbNormal);
        hm->show();
    }
}

// Leaves this window loaded, unlike close(), and brings up the two label windows in order, etiquet
// last. A name that yields no window is skipped.
void malasp::openLabelSettings() {
    app().unload<malaview>();
    Label9.setCaption(QString());
    RecordToMask();
    for (const char* name : {"form4", "etiquet"})
        if (Form* w = app().byName(QString::fromLatin1(name)))
            w->show();
}

} // namespace velmora
