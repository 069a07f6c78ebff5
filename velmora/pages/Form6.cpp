/*
 * Shows one address entry as a page in a window and sends the same page to the printer. The
 * toolbar controls hold the page settings: layout reads them, and RecordPage gathers the entry and
 * composes it for either surface. Changes to the view lead to DrawRecordPage, which clears and
 * repaints the page. A search passes its number through Label6: search writes it,
 * FindEntryByNumber reads it, moves the record set and refills the main mask, then the page is
 * redrawn. close copies the settings into the shared store and hides the window.
 */
#include "velmora/pages/Form6.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/print/Printer.h"
#include "platform/shared/PagePreviewCommands.h"
#include "platform/system/SettingsConversion.h"
#include "velmora/core/RunningNumber.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/pages/PageTexts.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/settings/Message.h"
#include "velmora/settings/SettingsItems.h"

#include <cmath>

namespace velmora {

using namespace plat::forms;
using plat::shared::PagePreviewCommands;
using plat::sys::SettingsConversion;
namespace item = settings::item;

namespace {

// keyPreview lets the form see Escape first, whichever toolbar control has the focus.
const FormDesign Form6Design{.name = "Form6",
                             .width = 15360,
                             .height = 11520,
                             .fontName = "MS Sans Serif",
                             .fontSize = 8.25,
                             .fontBold = true,
                             .keyPreview = true};

// clang-format off
const ControlDesign Form6Controls[] = {
    {.kind = Kind::Panel3D, .name = "Panel3D1", .width = 15360, .height = 780, .backColor = RGB(192, 192, 192)},
    {.kind = Kind::CommandButton, .name = "Command3", .container = "Panel3D1", .left = 60, .top = 45, .width = 1260, .height = 330, .caption = "Schliessen"},
    {.kind = Kind::Check3D, .name = "impinf", .container = "Panel3D1", .left = 60, .top = 420, .width = 1260, .height = 300, .caption = "Bemerkung"},
    {.kind = Kind::CommandButton, .name = "Command4", .container = "Panel3D1", .left = 1380, .top = 45, .width = 1260, .height = 330, .caption = "Drucken"},
    {.kind = Kind::Check3D, .name = "Impsoc", .container = "Panel3D1", .left = 1380, .top = 420, .width = 1260, .height = 300, .caption = "Conected"},
    {.kind = Kind::CommandButton, .name = "Command6", .container = "Panel3D1", .left = 2700, .top = 45, .width = 1260, .height = 330, .caption = "Drucker E."},
    {.kind = Kind::CommandButton, .name = "Command8", .container = "Panel3D1", .left = 2700, .top = 405, .width = 1260, .height = 330, .caption = "Suchen"},
    {.kind = Kind::CommandButton, .name = "Command2", .container = "Panel3D1", .left = 4020, .top = 45, .width = 1260, .height = 330, .caption = "Farbe"},
    {.kind = Kind::CommandButton, .name = "Command5", .container = "Panel3D1", .left = 4020, .top = 405, .width = 1260, .height = 330, .caption = "Schrift"},
    {.kind = Kind::CommandButton, .name = "Command1", .container = "Panel3D1", .left = 5340, .top = 45, .width = 450, .height = 330, .caption = "+", .fontBold = true},
    {.kind = Kind::Label, .name = "Label4", .container = "Panel3D1", .left = 5840, .top = 90, .width = 450, .height = 255, .caption = "1"},
    {.kind = Kind::CommandButton, .name = "Command7", .container = "Panel3D1", .left = 5340, .top = 405, .width = 450, .height = 330, .caption = "-", .fontBold = true},
    {.kind = Kind::HScrollBar, .name = "HScroll4", .container = "Panel3D1", .left = 5840, .top = 420, .width = 450, .height = 255, .visible = false, .value = 10, .min = 0, .max = 100},
    {.kind = Kind::Label, .name = "Label2", .container = "Panel3D1", .left = 6400, .top = 90, .width = 1150, .height = 255, .caption = "Oberer Rand:"},
    {.kind = Kind::TextBox, .name = "Text3", .container = "Panel3D1", .left = 7600, .top = 60, .width = 700, .height = 300, .caption = "2", .backColor = RGB(192, 192, 192)},
    {.kind = Kind::HScrollBar, .name = "HScroll3", .container = "Panel3D1", .left = 8360, .top = 75, .width = 2000, .height = 255, .value = 0, .min = 0, .max = 100, .smallChange = 1, .largeChange = 10},
    {.kind = Kind::Label, .name = "Label1", .container = "Panel3D1", .left = 6400, .top = 450, .width = 1150, .height = 255, .caption = "Linker Rand:"},
    {.kind = Kind::TextBox, .name = "Text2", .container = "Panel3D1", .left = 7600, .top = 420, .width = 700, .height = 300, .caption = "2", .backColor = RGB(192, 192, 192)},
    {.kind = Kind::HScrollBar, .name = "HScroll2", .container = "Panel3D1", .left = 8360, .top = 435, .width = 2000, .height = 255, .value = 0, .min = 0, .max = 100, .smallChange = 1, .largeChange = 10},
    {.kind = Kind::HScrollBar, .name = "HScroll1", .container = "Panel3D1", .left = 10540, .top = 75, .width = 2400, .height = 255, .value = 10, .min = 0, .max = 200, .smallChange = 1, .largeChange = 10},
    {.kind = Kind::Label, .name = "Label5", .container = "Panel3D1", .left = 10540, .top = 450, .width = 700, .height = 255, .caption = "Faktor:"},
    {.kind = Kind::Label, .name = "Label3", .container = "Panel3D1", .left = 11290, .top = 450, .width = 700, .height = 255, .caption = "1"},
    {.kind = Kind::Label, .name = "Label6", .container = "Panel3D1", .left = 13040, .top = 90, .width = 700, .height = 255, .visible = false},
    {.kind = Kind::CommonDialog, .name = "CMDialog1"},
};
// clang-format on

QString yesNo(bool on) {
    // Fixed words for the settings store, independent of the system's language.
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

Form6::Form6() : Form(Form6Design, Form6Controls) {
    // One handler shared by the events below that change the view. It holds this, so it must not
    // be kept beyond the life of the form.
    const auto redraw = [this] { DrawRecordPage(); };
    onLoad = [this] { PagePreviewCommands::place(*this); };
    // Drawing on activation picks up an entry that was changed in the main window in the meantime.
    onActivate = redraw;
    onResize = redraw;
    onKeyDown = [this](int& KeyCode, int) {
        // Escape only hides the window; storing the settings belongs to close.
        if (KeyCode == vbKeyEscape)
            hide();
    };
    // The separator is passed as a function and not as a value, so a later change of the setting
    // is seen the next time it is asked for.
    PagePreviewCommands::installScrollBars(
        *this, [] { return vm().DecimalSeparator; }, redraw);
    impinf.onClick = redraw;
    Impsoc.onClick = redraw;
    Command1.onClick = [this] { zoomBy(1); };
    Command7.onClick = [this] { zoomBy(-1); };
    Command2.onClick = [this, redraw] { PagePreviewCommands::chooseColour(*this, redraw); };
    Command5.onClick = [this, redraw] { PagePreviewCommands::chooseFont(*this, redraw); };
    Command6.onClick = [this] { CMDialog1.showPrinterSetup(); };
    Command8.onClick = [this] { search(); };
    Command4.onClick = [this] { PrintRecordPage(); };
    Command3.onClick = [this] { close(); };
    closeBy(Command3);
}

// Built anew from the controls at each call, so margins typed by hand count as well as those set
// with the bars. The zoom is taken from Label4, since the hidden bar HScroll4 can stand at a
// different value when the label was filled from the settings.
RecordPage::Layout Form6::layout() const {
    RecordPage::Layout l;
    l.leftMargin = SettingsConversion::leadingNumber(Text2.text());
    l.topMargin = SettingsConversion::leadingNumber(Text3.text());
    l.zoom = SettingsConversion::leadingNumber(Label4.caption());
    l.factor = SettingsConversion::leadingNumber(Label3.caption());
    l.font = {.name = fontName(), .size = fontSize(), .bold = fontBold(), .italic = fontItalic()};
    l.textColour = foreColor();
    return l;
}

void Form6::DrawRecordPage() {
    // A hidden window has nothing to show; it may come into being while the main window loads.
    if (!isShown())
        return;
    plat::print::Surface& page = surface();
    // The colour is set before cls, which fills the page with it, and the pixel scale before
    // compose, which draws on this surface.
    page.setBackColor(backColor());
    page.cls();
    page.setScaleMode(plat::print::ScaleMode::Pixel);
    RecordPage::compose(page, layout(), RecordPage::gather(Impsoc.value() == 1, impinf.value() == 1));
}

void Form6::PrintRecordPage() {
    // The page printed is of the entry shown as the file holds it now.
    if (!ShownEntryNowOutsideInput())
        return;
    // Repaints first, so that the page the user is asked about is the entry as it has just been
    // brought up to date.
    DrawRecordPage();
    if (MsgBox(QStringLiteral("Atuelle Seite Drucken ?"), vbYesNo + vbQuestion, QStringLiteral("Drucken")) !=
        vbYes)
        return;
    auto& notice = app().get<Message>();
    notice.label1.setForeColor(RGB(128, 0, 0));
    notice.label1.setCaption(QStringLiteral(" Druckvorgang ... "));
    notice.show();
    // Paints the notice at once; the printing that follows runs in this same call and gives the
    // window no chance to repaint by itself.
    notice.label1.refresh();
    plat::print::Surface& printer = plat::print::Printer();
    printer.setDocName(QStringLiteral("Adressseite"));
    // A separate copy for the paper: the picture resolution of 300 applies to this job and not to
    // the preview, which calls layout for itself.
    RecordPage::Layout paper = layout();
    paper.pictureDpi = 300;
    RecordPage::compose(printer, paper, RecordPage::gather(Impsoc.value() == 1, impinf.value() == 1));
    // Whatever failed on the way, the job is closed and the notice goes; a job that never
    // started (no printer, no file chosen) or whose end the printer refused says why.
    const bool started = printer.inDocument();
    // endDoc stands on the left so that it runs even when no job was started; with the operands
    // swapped, && would skip it. The state is taken beforehand because ending the job changes what
    // inDocument reports.
    const bool sent = printer.endDoc() && started;
    // The notice is removed before any error message, so the two are not on screen together.
    app().unload(notice);
    if (!sent)
        MsgBox(QStringLiteral("Die Seite wurde nicht gedruckt: ") +
                   (printer.lastError().isEmpty() ? QStringLiteral("Der Drucker ist nicht bereit.")
                                                  : printer.lastError()),
               vbOKOnly + vbExclamation, QStringLiteral("Drucken"));
}

void Form6::search() {
    auto& rs = vm().AddressRs;
    // Going on needs an open, non-empty record set that stands on a record, not before the first
    // or after the last.
    if (!rs.isOpen() || rs.recordCount() <= 0 || rs.bof() || rs.eof())
        return;
    const QString answer =
        InputBox(QStringLiteral("Digite o numero do cadastro desejado"), QStringLiteral("Escolher cadastro"),
                 vm().Shown.text(QStringLiteral("Laufendenummer")));
    // An empty answer, as after a cancel, or one without a number ends the search without a
    // message, and so do 0 and negative numbers.
    const auto number = LeadingWholeNumber(answer);
    if (!number || *number <= 0)
        return;
    // Label6 is invisible and only carries the number to FindEntryByNumber, so it has to be filled
    // before that call. The space added here is trimmed off there.
    Label6.setCaption(QString::number(*number) + QLatin1Char(' '));
    FindEntryByNumber();
    DrawRecordPage();
}

void Form6::FindEntryByNumber() {
    auto& rs = vm().AddressRs;
    // When the number is not found the user is told, and the main mask is not refilled.
    if (!FindRunningNumber(rs, Label6.caption().trimmed())) {
        MsgBox(QStringLiteral("Eintrag nicht gefunden !"), vbOKOnly);
        return;
    }
    // Fills the main window from the record set, so it has to come after the successful find.
    RecordToMask();
    // The label sheet preview shows the entry too.
    MainWindowServices::call(MainWindowServices::current().RepaintLabelSheet);
}

void Form6::zoomBy(int step) {
    // Any fraction is cut off before the step: from 1.5, plus leads to 2, and from 2.5, minus
    // leads to 1.
    const int zoom = int(SettingsConversion::leadingNumber(Label4.caption())) + step;
    // The limits 0 to 10 match the bar's range of 0 to 100, ten units to a step. A step beyond
    // them is ignored.
    if (zoom > 10 || zoom < 0)
        return;
    // For example, the label says 2 from the settings while the bar still has its initial 10:
    // minus gives zoom 1, the bar's target is 10 as well, and the label has to be set here.
    if (HScroll4.value() == zoom * 10) {
        // The bar stands there already (the zoom came from the settings): no change to raise.
        Label4.setCaption(PagePreviewCommands::scaleText(zoom * 10, vm().DecimalSeparator));
        DrawRecordPage();
        return;
    }
    // Moving the bar raises its change event, and the handler installed in the constructor takes
    // care of the rest.
    HScroll4.setValue(zoom * 10);
}

void Form6::close() {
    auto& s = vm().Settings;
    // Up to seven significant digits without trailing zeros: 8.25 becomes "8.25", and with a comma
    // as separator "8,25". If no separator is set, the point stays.
    QString size = QString::number(fontSize(), 'g', 7);
    if (!vm().DecimalSeparator.isEmpty())
        size.replace(QLatin1Char('.'), vm().DecimalSeparator);
    s[item::InfoPageText2] = Text2.text();
    s[item::InfoPageText3] = Text3.text();
    s[item::InfoPageImpinf] = yesNo(impinf.value() == 1);
    s[item::InfoPageFontName] = fontName();
    s[item::InfoPageFontSize] = size;
    s[item::InfoPageFontBold] = yesNo(fontBold());
    s[item::InfoPageFontItalic] = yesNo(fontItalic());
    // Stored as a signed 32-bit number, so a colour with the top bit set is written as negative:
    // 0x80000008 becomes -2147483640. Code that reads the setting has to accept the sign.
    s[item::InfoPageColour] = QString::number(qint32(foreColor()));
    s[item::InfoPageLabel3] = Label3.caption();
    s[item::InfoPageImpsoc] = yesNo(Impsoc.value() == 1);
    // Hidden and not unloaded, so the controls keep their values for the next time the page is
    // shown.
    hide();
}

} // namespace velmora
