/*
 * Shows the days between two dates with the values of one free field, their count and total, and
 * prints that list. Seven boxes hold the dates and the field number; Command2 joins them into date
 * texts, lets DateRangeList walk a copy of the day set and puts the result into the list and
 * labels. A click on a line opens its day, and printing runs over the same list, so a flag keeps
 * the two apart. Closing only hides the window, which keeps its list and boxes.
 */
#include "orbendal/search/Form2.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerNotice.h"
#include "orbendal/search/DateRangeList.h"
#include "orbendal/search/Form6.h"
#include "orbendal/search/HitListPrint.h"
#include "orbendal/search/SearchText.h"
#include "orbendal/settings/Message.h"
#include "orbendal/views/ListPrint.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/WindowDrag.h"
#include "platform/print/Printer.h"
#include "platform/system/Clock.h"
#include "platform/system/Texts.h"

#include <QWidget>

namespace orbendal {

using namespace plat::forms;
using plat::print::PrintItem;

namespace {

constexpr qint32 NoticeBlue = 0xFF0000;
constexpr qint32 NoticeRed = 0x0000FF;

// keyPreview hands keys to the form before the focused control, so Escape and F1 work from a text
// box too. Without a control box, Escape and Command1 are what hides the window.
const FormDesign kForm{.name = "Form2",
                       .caption = "",
                       .left = 1200,
                       .top = 1500,
                       .width = 6045,
                       .height = 4425,
                       .backColor = 0xC0C0C0,
                       .fontName = "MS Sans Serif",
                       .fontSize = 8.25,
                       .fontBold = true,
                       .borderStyle = 2,
                       .controlBox = false,
                       .minButton = false,
                       .maxButton = false,
                       .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::ListBox, .name = "List1", .left = 0, .top = 0, .width = 5250, .height = 2565, .tabIndex = 0},
    {.kind = Kind::Label, .name = "label1", .left = 1368, .top = 2832, .width = 1500, .height = 192, .caption = "0"},
    {.kind = Kind::Label, .name = "Label2", .left = 24, .top = 2832, .width = 1296, .height = 192, .caption = "Funde:", .alignment = 1},
    {.kind = Kind::Label, .name = "Label3", .left = 24, .top = 3048, .width = 1296, .height = 192, .caption = "Startdatum:", .alignment = 1},
    {.kind = Kind::Label, .name = "Label5", .left = 1368, .top = 3048, .width = 1500, .height = 192, .caption = "0"},
    {.kind = Kind::Label, .name = "Label4", .left = 24, .top = 3264, .width = 1296, .height = 192, .caption = "Enddatum:", .alignment = 1},
    {.kind = Kind::Label, .name = "Label6", .left = 1368, .top = 3264, .width = 1500, .height = 192, .caption = "0"},
    {.kind = Kind::Label, .name = "Label7", .left = 24, .top = 3480, .width = 1296, .height = 192, .caption = "Total:", .alignment = 1},
    {.kind = Kind::Label, .name = "Label8", .left = 1368, .top = 3480, .width = 1500, .height = 192, .caption = "0"},
    {.kind = Kind::Shape, .name = "Shape1", .left = 15, .top = 3810, .width = 3030, .height = 570},
    {.kind = Kind::Label, .name = "Label9", .left = 45, .top = 3930, .width = 960, .height = 195, .caption = "Startdatum"},
    {.kind = Kind::Label, .name = "Label10", .left = 1230, .top = 3945, .width = 855, .height = 195, .caption = "Enddatum"},
    {.kind = Kind::Label, .name = "Label11", .left = 2550, .top = 3930, .width = 375, .height = 195, .caption = "Feld"},
    {.kind = Kind::TextBox, .name = "Text1", .index = 0, .left = 24, .top = 4128, .width = 315, .height = 192, .caption = "01", .backColor = 0xFFFFFF, .tabIndex = 2},
    {.kind = Kind::TextBox, .name = "Text1", .index = 1, .left = 339, .top = 4128, .width = 315, .height = 192, .caption = "01", .backColor = 0xFFFFFF, .tabIndex = 3},
    {.kind = Kind::TextBox, .name = "Text1", .index = 2, .left = 654, .top = 4128, .width = 510, .height = 192, .caption = "1997", .backColor = 0xFFFFFF, .tabIndex = 4},
    {.kind = Kind::TextBox, .name = "Text1", .index = 3, .left = 1248, .top = 4128, .width = 315, .height = 192, .caption = "31", .backColor = 0xFFFFFF, .tabIndex = 5},
    {.kind = Kind::TextBox, .name = "Text1", .index = 4, .left = 1563, .top = 4128, .width = 315, .height = 192, .caption = "01", .backColor = 0xFFFFFF, .tabIndex = 6},
    {.kind = Kind::TextBox, .name = "Text1", .index = 5, .left = 1878, .top = 4128, .width = 510, .height = 192, .caption = "1997", .backColor = 0xFFFFFF, .tabIndex = 7},
    {.kind = Kind::TextBox, .name = "Text1", .index = 6, .left = 2592, .top = 4128, .width = 315, .height = 192, .caption = "01", .backColor = 0xFFFFFF, .tabIndex = 9},
    {.kind = Kind::VScrollBar, .name = "VScroll1", .left = 3120, .top = 3810, .width = 315, .height = 555, .tabIndex = 11, .value = 1, .min = 1, .max = 12},
    {.kind = Kind::CommandButton, .name = "Command3", .left = 3960, .top = 3750, .width = 1980, .height = 300, .caption = "Drucken", .tabIndex = 10},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 3960, .top = 4050, .width = 1000, .height = 300, .caption = "Start", .tabIndex = 8},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 4935, .top = 4050, .width = 1000, .height = 300, .caption = "OK", .tabIndex = 1},
};
// clang-format on

Hauptmaske& mainWindow() {
    return Application::current().get<Hauptmaske>();
}

} // namespace

Form2::Form2() : Form(kForm, kControls) {
    onLoad = [this] { load(); };
    onActivate = [this] { takeMainField(); };
    onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyEscape) {
            KeyCode = 0;
            hide();
        } else if (KeyCode == vbKeyF1) {
            KeyCode = 0;
            MsgBox(QStringLiteral("ESC = Beenden \r"), vbOKOnly);
        }
    };
    onResize = [this] { layout(); };
    WindowDrag::install(*this);
    for (int i = 0; i <= 6; ++i) {
        Text1(i).onMouseDown = [this, i](int Button, int, double, double) { boxPressed(i, Button); };
        // The right button counts the box up; a menu over it would only be in the way.
        Text1(i).widget()->setContextMenuPolicy(Qt::NoContextMenu);
        Text1(i).onMouseMove = [](int, int, double, double) {
            mainWindow().Panel3D3.setCaption(QStringLiteral("Mouse...."));
        };
        // A change in one box checks all seven: 012 in a day box becomes 01, 19975 in a year box
        // 1997. Only a text that was cut is written back, so a change raised by that write finds
        // nothing left to cut.
        Text1(i).onChange = [this] {
            for (int k = 0; k <= 6; ++k) {
                const QString cut = DateRangeList::cut(k, Text1(k).text());
                if (cut != Text1(k).text())
                    Text1(k).setText(cut);
            }
        };
    }
    // The bar's range of 1 to 12 becomes the two-character field number, 3 giving 03; the box does
    // not move the bar in return.
    VScroll1.onChange = [this] { Text1(6).setText(plat::sys::Texts::twoDigits(VScroll1.value())); };
    Command2.onClick = [this] { runList(); };
    Command1.onClick = [this] { hide(); };
    Command3.onClick = [this] { printList(); };
    List1.onClick = [this] {
        // Printing moves the selection line by line; without this check a click raised by such a
        // move would open each printed day.
        if (printingList_ || List1.listIndex() < 0)
            return;
        // A day deleted since leaves the list; the count and total are those of the days left.
        if (const auto opened = SearchText::openDayOfLine(List1.text()); opened.gone) {
            const auto left = SearchText::dropLinesOf(List1, *opened.number);
            label1.setCaption(plat::sys::Texts::str(left.count));
            Label8.setCaption(DateRangeList::totalText(left.sum, om().PlannerDecimalSeparator));
        }
    };
}

// Clears what was read from the file and sets the results to their designed 0; the date and field
// boxes keep their texts.
void Form2::fileLeft() {
    List1.clear();
    for (Label* l : {&label1, &Label5, &Label6, &Label8})
        l->setCaption(QStringLiteral("0"));
}

// Box 0 is left at its designed 01, so with 17, 05 and 2024 in the main window the range becomes
// the first to the 17th of May 2024.
void Form2::load() {
    Hauptmaske& w = mainWindow();
    Text1(1).setText(w.mes.caption());
    Text1(2).setText(w.ano.caption());
    Text1(3).setText(w.dia.caption());
    Text1(4).setText(w.mes.caption());
    Text1(5).setText(w.ano.caption());
    takeMainField();
}

void Form2::takeMainField() {
    // Until a field of the main window is changed there is none to follow: the box keeps
    // the field the user chose here.
    bool ok = false;
    const QString code = mainWindow().Label9.caption();
    // A caption that is no number, or one outside 1 to 12, leaves box 6 as it is; a valid one
    // replaces the user's choice at each activation.
    if (const int field = code.toInt(&ok); ok && field >= 1 && field <= 12)
        Text1(6).setText(code);
}

void Form2::runList() {
    auto& s = om();
    auto days = SearchText::dayWalk();
    if (!days) {
        MsgBox(QStringLiteral("Die Tage können nicht gelesen werden. ") + days.message(), vbExclamation);
        return;
    }
    // The run compares the end text with the days' own date text, so the parts are joined with the
    // main window's separator: 17, 05 and 2024 with a point give 17.05.2024.
    const QString sep = mainWindow().Label2.caption();
    const QString start = Text1(0).text() + sep + Text1(1).text() + sep + Text1(2).text();
    const QString end = Text1(3).text() + sep + Text1(4).text() + sep + Text1(5).text();
    const auto r = DateRangeList::run(*days, start, end, Text1(6).text());
    days->close();
    // EndNotReached also fills the list, with the days up to the set's end, and its notice follows
    // below. The other outcomes leave the last list with its labels, which describe that list and
    // not the boxes.
    if (r.outcome == DateRangeList::Outcome::Listed || r.outcome == DateRangeList::Outcome::EndNotReached) {
        List1.clear();
        for (const QString& line : r.lines)
            List1.addItem(line);
        Label5.setCaption(start);
        Label6.setCaption(end);
        Label8.setCaption(DateRangeList::totalText(r.total, s.PlannerDecimalSeparator));
        label1.setCaption(plat::sys::Texts::str(r.count));
    }
    // The last list stays: the days could not be read, which says nothing of the dates.
    if (r.outcome == DateRangeList::Outcome::Unread)
        MsgBox(QStringLiteral("Die Tage können nicht gelesen werden. ") + r.why.message(), vbExclamation);
    const QString notice = DateRangeList::notice(r.outcome);
    if (!notice.isEmpty())
        PlannerNotice::showModal(notice, NoticeRed, 1000);
    // The walk ran on a copy: the main window's set stays on its day, shown as it is.
}

void Form2::boxPressed(int i, int button) {
    if (button == vbLeftButton || button == vbRightButton) {
        // The year a year box jumps to when it is counted down to 0 or above 9999; the other boxes
        // ignore it.
        const int year = plat::sys::Clock::now().date().year();
        Text1(i).setText(DateRangeList::pressed(i, Text1(i).text(), button == vbRightButton, year));
    } else if (button == vbMiddleButton) {
        // The middle button fills the start boxes whichever box was pressed. The parts are cut at
        // fixed places, so 17.05.2024 gives 17, 05 and 2024; the text must have a two-digit day
        // and month.
        const QString day = mainWindow().Feld(13).text();
        Text1(0).setText(day.mid(0, 2));
        Text1(1).setText(day.mid(3, 2));
        Text1(2).setText(day.mid(6, 4));
    }
}

void Form2::layout() {
    // Only in the normal state is the window tied to the main window, at a fixed offset; a resize
    // after a drag therefore brings it back there.
    if (windowState() == vbNormal) {
        Hauptmaske& w = mainWindow();
        setTop(w.top() + 930);
        setLeft(w.left() + 200);
        // Below a main window near the screen's edge it would reach past it.
        fitToScreen();
    }
    // The window's inside: measured from its outer size the foot row ran past the border.
    const double W = scaleWidth(), H = scaleHeight();
    if (windowState() == vbNormal) {
        List1.setWidth(std::max(0.0, W - 150));
        // Room is left for six label rows and the button; the floor of 0 keeps a very small window
        // from asking for a negative height.
        List1.setHeight(std::max(0.0, H - Command1.height() - 6 * Label3.height() - 150));
        Control* results[] = {&label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8};
        for (Control* c : {static_cast<Control*>(&Command1), static_cast<Control*>(&Command2),
                           static_cast<Control*>(&Shape1)})
            c->setVisible(false);
        for (Control* c : results)
            c->setVisible(false);
        Command1.setTop(H - Command1.height() - 200);
        Command1.setLeft(W - Command1.width() - 110);
        Command2.setTop(H - Command2.height() - 200);
        // Command2 ends where Command1 begins: at W 6000 and widths of 1000 they start at 3890 and
        // 4890. Command3 is placed from both, so it must come after them.
        Command2.setLeft(W - Command1.width() - Command2.width() - 110);
        Command3.setTop(Command1.top() - Command3.height());
        Command3.setLeft(Command2.left());
        // Raised so the frame holds the date captions, which stand above the boxes.
        Shape1.setTop(H - Shape1.height() - 75);
        VScroll1.setTop(H - Shape1.height() - 200);
        VScroll1.setLeft(Shape1.width() + 100);
        for (Control* c : {static_cast<Control*>(&Command1), static_cast<Control*>(&Command2),
                           static_cast<Control*>(&Shape1)})
            c->setVisible(true);
        const double below = List1.top() + List1.height();
        const int row[] = {0, 0, 1, 2, 1, 2, 3, 3}; // label1, Label2 .. Label8
        // Caption and value share a row number: Label4 and Label6 have row 2, which at a label
        // height of 192 puts both 384 below the list. The orders of results and row must stay
        // matched.
        for (int k = 0; k < 8; ++k) {
            results[k]->setTop(below + row[k] * label1.height());
            results[k]->setVisible(true);
        }
        for (int i = 0; i <= 6; ++i)
            Text1(i).setTop(H - Command2.height() - 100);
    }
    // With Command2 300 high the captions stand at H less 600, which is 200 above the boxes at H
    // less 400.
    for (Label* l : {&Label9, &Label10, &Label11})
        l->setTop(H - Command2.height() - 300);
}

// The question comes first and the printer dialog only after Yes. Once printing has begun there is
// no early return, so the page setting, the flag and the notice are put back after a failure as
// well.
void Form2::printList() {
    // The printer or file is chosen in the printer dialog of the page window, which holds
    // the print settings of the planner's lists; a cancelled dialog prints nothing.
    if (MsgBox(QStringLiteral("Liste drucken ?"), vbYesNo + vbQuestion, QStringLiteral("Drucken")) != vbYes ||
        !Application::current().get<Form6>().CMDialog1.choosePrinter()) {
        if (auto* notice = Application::current().peek<Message>())
            notice->unload();
        return;
    }
    printingList_ = true;
    PlannerNotice::show(QStringLiteral(" Drucken..."), NoticeBlue);
    auto& printer = plat::print::Printer();
    printer.setDocName(QStringLiteral("Zeitraumliste"));
    // The printer object outlives this call, so its page setting is kept here and put back at the
    // end.
    const bool autoPage = printer.autoNewPage();
    printer.setAutoNewPage(true);
    const auto page = ListPrint::pageSettings();
    printer.setFont(page.font);
    printer.setForeColor(page.color);
    // An empty line is printed to start the document; if none is open afterwards, the lines and
    // the total are skipped and the failure message follows.
    printer.print();
    bool ok = printer.inDocument();
    for (int i = 0; ok && i < List1.listCount(); ++i) {
        List1.setListIndex(i);
        ok = HitListPrint::printLine(printer, List1.text());
    }
    if (ok) {
        printer.print();
        printer.print({PrintItem::tab(20), QStringLiteral("Total: "), PrintItem::tab(30), Label8.caption()});
        // An error from the total line skips endDoc, so a document still open is left to killDoc
        // below; the second look catches an error raised by endDoc itself.
        ok = printer.lastError().isEmpty() && printer.endDoc() && printer.lastError().isEmpty();
    }
    // Read before killDoc, so that call cannot change the reason shown; an empty error text, as
    // when no document was opened, gets a general sentence.
    const QString failure =
        printer.lastError().isEmpty() ? QStringLiteral("Kein Drucker bereit.") : printer.lastError();
    if (!ok && printer.inDocument())
        printer.killDoc();
    printer.setAutoNewPage(autoPage);
    printingList_ = false;
    if (auto* notice = Application::current().peek<Message>())
        notice->unload();
    if (!ok)
        MsgBox(QStringLiteral("Die Liste konnte nicht gedruckt werden: ") + failure, vbExclamation,
               QStringLiteral("Drucken"));
}

} // namespace orbendal
