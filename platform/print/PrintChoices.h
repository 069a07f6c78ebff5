#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <vector>

namespace plat::print {

// What the print dialog chose: where the documents go (a printer's queue or a PDF file) and
// how (paper, copies and their collation, grey, two-sided, reversed, the queue's own options
// from its properties). Always the whole document: no dialog offers a page range. The dialog
// leaves its choices on a QPrinter; of() takes every one of them from there, and setOn() puts
// them on the printer the documents are drawn with (or the one the dialog opens on), so that
// no choice stays behind.
struct PrintChoices {
    QString printerName; // the queue
    QString printToFile; // a PDF file instead of the queue; empty: the queue
    QPageLayout layout;  // invalid: the printer's own
    int copies = 1;
    bool collate = true;
    bool grey = false;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    bool lastPageFirst = false;
    QStringList queueOptions; // name, value, name, ... as the queue's properties set them
    // The PDF file chosen last, which the dialog's file field offers while a queue is chosen.
    QString lastFile;

    // The choices the dialog left on its printer.
    static PrintChoices of(const QPrinter& printer);
    // Puts the choices on a printer; the target first, as a printer's queue options belong
    // to its queue.
    void setOn(QPrinter& printer) const;
    // Points the printer at the PDF file, or (file empty) at the named queue; both empty: as it was.
    static void setTarget(QPrinter& printer, const QString& printerName, const QString& file);
    // The pages drawn (0 for the first) in the order a file takes them, where nobody but the
    // program makes the copies: the copies after each other when collated, else each page
    // as often as copies are chosen; from the last page when the order is reversed.
    std::vector<int> fileOrder(int drawn) const;
};

// Where Qt's CUPS engine keeps the options its printer dialog set: name, value, name, ...;
// never a page range or a page set, which would cut the document.
QStringList queueOptionsOf(const QPrinter& printer);

} // namespace plat::print
