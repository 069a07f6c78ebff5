/*
 * Shows the main window's day as a page and sends the same text to the printer on request. Preview
 * and printout both write through PlannerPage::writeLines with this form's font, colour and twip
 * scale, so a change to one should be matched in the other. The buttons do not change margins
 * directly: they move hidden scroll bars, and installScrollBars is given the redraw to run. The
 * form hides rather than unloads, so its settings stay in its controls between uses. Drawing is
 * skipped while it is hidden.
 */
#include "orbendal/search/Form6.h"

#include "orbendal/core/DayEntryTransfer.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/search/PlannerPage.h"
#include "orbendal/search/SearchText.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/print/Printer.h"
#include "platform/shared/PagePreviewCommands.h"

namespace orbendal {

using namespace plat::forms;
using plat::shared::PagePreviewCommands;

namespace {

// With keyPreview on, the form's onKeyDown gets a key before the focused control does; the Escape
// handling in the constructor depends on that.
const FormDesign kForm{.name = "Form6",
                       .caption = "Seite drucken",
                       .width = 15360,
                       .height = 11520,
                       .fontName = "MS Sans Serif",
                       .fontSize = 8.25,
                       .fontBold = true,
                       .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Panel3D, .name = "Panel3D1", .left = 12300, .top = 120, .width = 2760, .height = 2400, .backColor = 0xC0C0C0},
    {.kind = Kind::CommandButton, .name = "Command5", .container = "Panel3D1", .left = 60, .top = 60, .width = 1300, .height = 330, .caption = "Schrift"},
    {.kind = Kind::CommandButton, .name = "Command2", .container = "Panel3D1", .left = 1400, .top = 60, .width = 1300, .height = 330, .caption = "Farbe"},
    {.kind = Kind::CommandButton, .name = "Command6", .container = "Panel3D1", .left = 60, .top = 420, .width = 1300, .height = 330, .caption = "Drucker"},
    {.kind = Kind::CommandButton, .name = "Command3", .container = "Panel3D1", .left = 1400, .top = 420, .width = 1300, .height = 330, .caption = "Drucken"},
    {.kind = Kind::Command3D, .name = "Command3D2", .container = "Panel3D1", .left = 60, .top = 780, .width = 2640, .height = 330, .caption = "Schliessen"},
    {.kind = Kind::CommandButton, .name = "Margsupmais", .container = "Panel3D1", .left = 450, .top = 1200, .width = 330, .height = 330, .caption = "A"},
    {.kind = Kind::CommandButton, .name = "Margesqmais", .container = "Panel3D1", .left = 120, .top = 1530, .width = 330, .height = 330, .caption = "<"},
    {.kind = Kind::CommandButton, .name = "SSCommand3", .container = "Panel3D1", .left = 450, .top = 1530, .width = 330, .height = 330, .caption = "0"},
    {.kind = Kind::CommandButton, .name = "Margesqmenos", .container = "Panel3D1", .left = 780, .top = 1530, .width = 330, .height = 330, .caption = ">"},
    {.kind = Kind::CommandButton, .name = "Margsupmenos", .container = "Panel3D1", .left = 450, .top = 1860, .width = 330, .height = 330, .caption = "V"},
    {.kind = Kind::CommandButton, .name = "SSCommand1", .container = "Panel3D1", .left = 1230, .top = 1530, .width = 330, .height = 330, .caption = "+"},
    {.kind = Kind::CommandButton, .name = "SSCommand2", .container = "Panel3D1", .left = 1230, .top = 1860, .width = 330, .height = 330, .caption = "-"},
    // The values the buttons move, shown beside them.
    {.kind = Kind::TextBox, .name = "Text3", .container = "Panel3D1", .left = 1700, .top = 1200, .width = 900, .height = 285, .caption = "2", .locked = true},
    {.kind = Kind::TextBox, .name = "Text2", .container = "Panel3D1", .left = 1700, .top = 1530, .width = 900, .height = 285, .caption = "2", .locked = true},
    {.kind = Kind::Label, .name = "Label4", .container = "Panel3D1", .left = 1700, .top = 1900, .width = 900, .height = 255, .caption = "0"},
    {.kind = Kind::Label, .name = "Label3", .container = "Panel3D1", .left = 1700, .top = 2150, .width = 900, .height = 200, .caption = "0", .visible = false},
    {.kind = Kind::HScrollBar, .name = "HScroll2", .visible = false, .value = 0, .min = -200, .max = 200},
    {.kind = Kind::VScrollBar, .name = "Hscroll3", .visible = false, .value = 0, .min = -200, .max = 200},
    {.kind = Kind::HScrollBar, .name = "HScroll4", .visible = false, .value = 10, .min = 0, .max = 1600},
    {.kind = Kind::HScrollBar, .name = "HScroll1", .visible = false, .value = 10, .min = 0, .max = 200},
    {.kind = Kind::CheckBox, .name = "Check1", .caption = "Check1", .visible = false},
    {.kind = Kind::CommonDialog, .name = "CMDialog1"},
};
// clang-format on

} // namespace

// Wires the controls to the preview, the printer and the bars. The handlers capture this and stay
// valid only as long as the form lives.
Form6::Form6() : Form(kForm, kControls) {
    const auto redraw = [this] { DrawPagePreview(); };
    onLoad = [this] { PagePreviewCommands::place(*this); };
    onActivate = redraw;
    onResize = redraw;
    // Setting KeyCode to 0 consumes the key, so the focused control does not get the Escape as
    // well.
    onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyEscape) {
            KeyCode = 0;
            hide();
        }
    };
    // The decimal separator is passed as a function, not a value, so it is read when needed and
    // not fixed at construction.
    PagePreviewCommands::installScrollBars(
        *this, [] { return om().PlannerDecimalSeparator; }, redraw);
    Check1.onClick = redraw;
    Command5.onClick = [this, redraw] { PagePreviewCommands::chooseFont(*this, redraw); };
    Command2.onClick = [this, redraw] { PagePreviewCommands::chooseColour(*this, redraw); };
    // The setup dialog can change the paper, and the outline is drawn from the printer's width and
    // height, so the preview is drawn again afterwards.
    Command6.onClick = [this] {
        CMDialog1.showPrinterSetup();
        DrawPagePreview();
    };
    Command3.onClick = [this] { PrintCurrentPage(); };
    // The caption of Label3 is put into slot 105 of the planner settings before the form hides.
    Command3D2.onClick = [this] {
        om().PlannerSettings[105] = Label3.caption();
        hide();
    };
    closeBy(Command3D2);
    // The "<" and "A" buttons raise their bar and ">" and "V" lower it, each by the step that
    // Label4 selects.
    Margesqmais.onClick = [this] { moveMargin(HScroll2, 1); };
    Margesqmenos.onClick = [this] { moveMargin(HScroll2, -1); };
    Margsupmais.onClick = [this] { moveMargin(Hscroll3, 1); };
    Margsupmenos.onClick = [this] { moveMargin(Hscroll3, -1); };
    // This bar moves by a fixed 10, independent of Label4. From its initial 10, one "-" brings it
    // to 0 and a second is refused.
    SSCommand1.onClick = [this] { moveBy(HScroll4, 10); };
    SSCommand2.onClick = [this] { moveBy(HScroll4, -10); };
    SSCommand3.onClick = [this] {
        Hscroll3.setValue(0);
        HScroll2.setValue(0);
        // Already at 0 the bar does not change: the texts say 0 all the same.
        Text3.setText(QStringLiteral("0"));
        Text2.setText(QStringLiteral("0"));
    };
}

// Takes the step size from Label4's text through PlannerPage::marginStep and applies the sign to
// it. A step of zero or less leaves the bar where it is.
void Form6::moveMargin(Bar& bar, int sign) {
    const int step = PlannerPage::marginStep(SearchText::numericValue(Label4.caption()));
    if (step > 0)
        moveBy(bar, sign * step);
}

// A refused step is dropped whole, not cut to the limit: with a maximum of 1600, a bar at 1595
// moved by 10 would reach 1605, so it stays at 1595.
void Form6::moveBy(Bar& bar, int by) {
    const int to = bar.value() + by;
    // A step past the bar's range is not taken.
    if (to >= bar.min() && to <= bar.max())
        bar.setValue(to);
}

// Redraws everything from nothing: clear, paper outline, then the day's text. It can be called at
// any time, since it keeps no state between calls.
void Form6::DrawPagePreview() {
    // Hidden, it has nothing to show; it comes into being while the main window loads.
    if (!isShown())
        return;
    // The background colour is set before cls so that clearing fills with it, and the scale before
    // the outline so that the coordinates are taken as twips.
    auto& s = surface();
    s.setBackColor(backColor());
    s.cls();
    s.setScaleMode(plat::print::ScaleMode::Twip);
    const auto& paper = plat::print::Printer();
    PlannerPage::outline(s, paper.width(), paper.height());
    // With Check1 ticked the page stays an empty outline.
    if (Check1.value() == 1)
        return;
    s.setFont({.name = fontName(), .size = fontSize(), .bold = fontBold(), .italic = fontItalic()});
    s.setForeColor(foreColor());
    // Drawing the outline can leave the current position elsewhere, so the text is sent back to
    // the top left corner.
    s.setCurrentX(0);
    s.setCurrentY(0);
    PlannerPage::writeLines(s, Application::current().get<Hauptmaske>());
}

// The sentence quotes the window caption "Seite drucken" and the button caption "Drucker" from the
// tables above; if either changes there, this text has to change too.
QString Form6::printerChoiceHint() {
    return QStringLiteral(
        "Um in eine PDF-Datei zu drucken, wählen Sie im Fenster „Seite drucken“ (Knopf "
        "„Drucken“) unter „Drucker“ den Drucker „In PDF-Datei drucken“ und einen Dateinamen.");
}

// Brings the shown day up to date, asks, lets the user choose a printer, writes the page and then
// either ends the job or discards it.
void Form6::PrintCurrentPage() {
    auto& w = Application::current().get<Hauptmaske>();
    // The day shown as the file holds it now, read before the question; one gone or in use
    // prints nothing. A day being edited or made prints as typed.
    if (!om().DayEditMode && !om().ShownDay.isEmpty()) {
        // The result is tested only after the redraw, so the preview is brought up to date even
        // when printing stops here.
        const bool back =
            DayEntryTransfer::BackToShownDay(w, QStringLiteral("Der Tag kann nicht gedruckt werden."));
        // The preview follows the day the window shows now.
        DrawPagePreview();
        if (!back)
            return;
    }
    // The printer dialog opens only after a yes. A no or a cancelled dialog leaves before the
    // printer's settings are touched.
    if (MsgBox(QStringLiteral("Aktuelle Seite drucken ?"), vbYesNo + vbQuestion, QStringLiteral("Drucken")) !=
            vbYes ||
        !CMDialog1.choosePrinter())
        return;
    // The printer object is shared, so document name, scale, font and colour are set anew for this
    // job, with the same values the preview uses.
    auto& printer = plat::print::Printer();
    printer.setDocName(QStringLiteral("Tagesseite"));
    printer.setScaleMode(plat::print::ScaleMode::Twip);
    printer.setFont({.name = fontName(), .size = fontSize(), .bold = fontBold(), .italic = fontItalic()});
    printer.setForeColor(foreColor());
    printer.setCurrentY(0);
    PlannerPage::writeLines(printer, w);
    // If no document is open after writing, no job was started, which counts as a failure even
    // without an error text. The error is copied now because ending or killing the job may change
    // lastError.
    bool ok = printer.inDocument() && printer.lastError().isEmpty();
    const QString error = printer.lastError();
    // Only a page written without error is ended. After an error the open job is killed, so no
    // partial page comes out; with no job open there is nothing to kill.
    if (ok)
        ok = printer.endDoc() && printer.lastError().isEmpty();
    else if (printer.inDocument())
        printer.killDoc();
    // The text from writing comes first, then one left by endDoc, then a general one. A job that
    // never started and gave no error reads "Kein Drucker bereit."
    if (!ok)
        MsgBox(QStringLiteral("Die Seite konnte nicht gedruckt werden: ") +
                   (error.isEmpty() ? (printer.lastError().isEmpty() ? QStringLiteral("Kein Drucker bereit.")
                                                                     : printer.lastError())
                                    : error),
               vbExclamation, QStringLiteral("Drucken"));
}

} // namespace orbendal
