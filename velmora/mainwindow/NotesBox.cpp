#include "velmora/mainwindow/NotesBox.h"

#include "platform/forms/Application.h"
#include "platform/forms/CommonDialog.h"
#include "platform/print/Printer.h"
#include "platform/system/Rtf.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/mainwindow/Textview.h"
#include "velmora/settings/Options.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace velmora {

using namespace plat::forms;

namespace {

constexpr qint64 kPrintFlags = 264; // device context, no page range
constexpr qint64 kPrintSelection = 1;
constexpr qint64 kFontFlags = 259; // screen and printer fonts with effects

std::optional<OleColor> colourOf(const QString& text) {
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? std::optional<OleColor>(OleColor(v)) : std::nullopt;
}

// The notes (or their selection) drawn with their formatting onto the printer's page.
bool printDocument(RichTextBox& box) {
    QTextDocument whole;
    plat::sys::Rtf::toDocument(box.textRTF(), whole);
    QTextDocument doc;
    if (box.selLength() > 0) {
        QTextCursor cursor(&whole);
        cursor.setPosition(box.selStart());
        cursor.setPosition(box.selStart() + box.selLength(), QTextCursor::KeepAnchor);
        QTextCursor(&doc).insertFragment(cursor.selection());
    } else {
        QTextCursor(&doc).insertFragment(QTextDocumentFragment(&whole));
    }
    auto& printer = plat::print::Printer();
    const double twipsPerPixel = 15;
    const int widthPx = int(printer.width() / twipsPerPixel);
    if (widthPx <= 0)
        return false;
    doc.setTextWidth(widthPx);
    QImage page(widthPx, int(doc.size().height()) + 1, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    doc.drawContents(&painter);
    painter.end();
    if (!printer.paintPicture(page, 0, 0))
        return false;
    return printer.endDoc();
}

void printBox(Hauptmaske& hm, RichTextBox& box, const char* dialog, const QString& title) {
    auto& d = hm.ctl<CommonDialog>(QString::fromLatin1(dialog));
    d.state().dialogTitle = title;
    d.state().flags = kPrintFlags + (box.selLength() > 0 ? kPrintSelection : 0);
    // A cancel or a failure ends the printing without a word.
    if (!d.showPrinter())
        return;
    printDocument(box);
}

} // namespace

void NotesBox::install(Hauptmaske& hm) {
    hm.Bemerkung.onGotFocus = [&hm] { gotFocus(hm); };
    hm.Bemerkung.onLostFocus = [&hm] { lostFocus(hm); };
    hm.Bemerkung.onMouseDown = [&hm](int Button, int, double, double) { mouseDown(hm, Button); };
    hm.Text15.onDblClick = [&hm] { Textview::showText(hm.Text15.text()); };
}

void NotesBox::gotFocus(Hauptmaske& hm) {
    Velmora& s = vm();
    hm.ctl<Label>(QStringLiteral("Label10")).setCaption(QStringLiteral("Bemerkung"));
    Label& caption = hm.beschreibung(16);
    if (!s.EditMode) {
        if (OptionChecked(QStringLiteral("SSCheck4")))
            MainWindowServices::call(MainWindowServices::current().playsomeditar);
        hm.AdresseAendern.setFocus();
        return;
    }
    s.SavedFieldColor = QString::number(caption.foreColor());
    if (Form* settingsWindow = hm.app().byName(QStringLiteral("config")))
        if (Control* focusColour = settingsWindow->control(QStringLiteral("Label34")))
            caption.setForeColor(focusColour->foreColor());
    hm.SavedBoxBackColor = QString::number(hm.Bemerkung.backColor());
    if (OptionChecked(QStringLiteral("Check3D10")))
        hm.Bemerkung.setBackColor(Rgb(255, 255, 255));
    if (OptionChecked(QStringLiteral("Check3D12")))
        hm.Bemerkung.setSelStart(hm.Bemerkung.text().size());
}

void NotesBox::lostFocus(Hauptmaske& hm) {
    Velmora& s = vm();
    Label& caption = hm.beschreibung(16);
    // Nothing saved yet (no edit since the start) leaves the colours as they are.
    const auto saved = colourOf(hm.SavedBoxBackColor);
    const auto captionColour = colourOf(s.SavedFieldColor);
    if (!s.EditMode) {
        if (saved)
            hm.Bemerkung.setBackColor(*saved);
        if (captionColour)
            caption.setForeColor(*captionColour);
        hm.AdresseAendern.setFocus();
        return;
    }
    if (captionColour)
        caption.setForeColor(*captionColour);
    if (OptionChecked(QStringLiteral("Check3D10")) && saved)
        hm.Bemerkung.setBackColor(*saved);
}

void NotesBox::mouseDown(Hauptmaske& hm, int button) {
    RichTextBox& box = hm.Bemerkung;
    if (button == vbRightButton) {
        if (box.selLength() == 0) {
            MsgBox(QStringLiteral("Bitte Text auswählen"), vbOKOnly + vbExclamation,
                   QStringLiteral("Rechter Mouseknopf"));
            return;
        }
        auto& d = hm.ctl<CommonDialog>(QStringLiteral("cdlStandard"));
        CommonDialogState& f = d.state();
        f.flags = kFontFlags;
        f.fontName = box.selFontName();
        f.fontSize = box.selFontSize();
        f.fontBold = box.selBold();
        f.fontItalic = box.selItalic();
        f.fontUnderline = box.selUnderline();
        f.color = box.selColor();
        if (!d.showFont())
            return;
        box.setSelFontName(f.fontName);
        box.setSelFontSize(f.fontSize);
        box.setSelBold(f.fontBold);
        box.setSelItalic(f.fontItalic);
        box.setSelUnderline(f.fontUnderline);
        box.setSelColor(f.color);
    } else if (button == vbMiddleButton) {
        printBox(hm, box, "cdlStandard", QStringLiteral("Aktuelle Seite drucken"));
    }
}

void NotesBox::BermerkungDrucken(Hauptmaske& hm) {
    printBox(hm, hm.Bemerkung, "CMDialog1", QStringLiteral("Druckvorgang"));
}

void NotesBox::printExtraInformation(Hauptmaske& hm) {
    printBox(hm, hm.Text15, "CMDialog1", QStringLiteral("Druckvorgang - Zusatzdaten"));
}

} // namespace velmora
