#include "platform/forms/RichTextActions.h"

#include "platform/forms/CommonDialog.h"
#include "platform/forms/RichTextBox.h"
#include "platform/print/DocumentPrint.h"
#include "platform/print/Printer.h"
#include "platform/system/Rtf.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace plat::forms {

namespace {

constexpr qint64 kPrintFlags = 264; // device context, no page range
constexpr qint64 kPrintSelection = 1;
constexpr qint64 kFontFlags = 259; // screen and printer fonts with effects

// The note, or the part from..to of it, printed as text with its formatting, as the other
// printouts are.
bool printDocument(RichTextBox& box, int from, int to) {
    QTextDocument whole;
    plat::sys::Rtf::toDocument(box.textRTF(), whole);
    QTextDocument doc;
    if (from < to) {
        QTextCursor cursor(&whole);
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        QTextCursor(&doc).insertFragment(cursor.selection());
    } else {
        QTextCursor(&doc).insertFragment(QTextDocumentFragment(&whole));
    }
    auto& printer = plat::print::Printer();
    printer.setDocName(QStringLiteral("Notizen"));
    if (!plat::print::DocumentPrint::print(printer, doc)) {
        printer.killDoc();
        return false;
    }
    return printer.endDoc();
}

} // namespace

bool RichTextActions::chooseSelectionFont(RichTextBox& box, CommonDialog& dialog) {
    CommonDialogState& f = dialog.state();
    f.flags = kFontFlags;
    f.fontName = box.selFontName();
    f.fontSize = box.selFontSize();
    f.fontBold = box.selBold();
    f.fontItalic = box.selItalic();
    f.fontUnderline = box.selUnderline();
    f.fontStrikethru = box.selStrikeThru();
    f.color = box.selColor();
    if (!dialog.showFont())
        return false;
    if (!f.fontName.isEmpty()) // a mixed selection opened the dialog without a name
        box.setSelFontName(f.fontName);
    box.setSelFontSize(f.fontSize);
    box.setSelBold(f.fontBold);
    box.setSelItalic(f.fontItalic);
    box.setSelUnderline(f.fontUnderline);
    box.setSelStrikeThru(f.fontStrikethru);
    box.setSelColor(f.color);
    return true;
}

RichTextActions::PrintResult RichTextActions::print(RichTextBox& box, CommonDialog& dialog,
                                                    const QString& title) {
    // What the dialog offers is what is printed: the selection as it stood when the dialog
    // opened, or the whole note.
    const int from = box.selStart();
    const int to = from + box.selLength();
    bool selection = to > from;
    dialog.state().dialogTitle = title;
    dialog.state().flags = kPrintFlags + (selection ? kPrintSelection : 0);
    if (!dialog.choosePrinter(&selection))
        return PrintResult::Cancelled;
    return printDocument(box, selection ? from : 0, selection ? to : 0) ? PrintResult::Printed
                                                                        : PrintResult::Failed;
}

QString RichTextActions::printFailure() {
    const QString why = plat::print::Printer().lastError();
    return why.isEmpty() ? QStringLiteral("Der Drucker hat die Seite nicht angenommen.") : why;
}

} // namespace plat::forms
