/*
 * Carries print settings between QPrinter objects as plain values. of() reads them from a printer,
 * setOn() writes them to one, and both treat the CUPS options as engine properties of a native
 * printer only. fileOrder() turns copies, collation and reversal into a list of page indexes, for
 * output where no spooler does that work.
 */
#include "platform/print/PrintChoices.h"

#include <QPrintEngine>

#include <algorithm>

namespace plat::print {

namespace {
// Where Qt's CUPS engine keeps the options its printer dialog set.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
} // namespace

QStringList queueOptionsOf(const QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.printEngine())
        return {};
    const QStringList set = printer.printEngine()->property(kCupsOptions).toStringList();
    QStringList kept;
    // Names and values alternate, so a pair is taken or left as a whole: page-set, odd, media, A4
    // keeps media, A4. The bound i + 1 leaves out a last name without a value and copes with an
    // empty list.
    for (qsizetype i = 0; i + 1 < set.size(); i += 2)
        if (set[i] != QLatin1String("page-ranges") && set[i] != QLatin1String("page-set"))
            kept << set[i] << set[i + 1];
    return kept;
}

PrintChoices PrintChoices::of(const QPrinter& printer) {
    PrintChoices c;
    const bool file = printer.outputFormat() == QPrinter::PdfFormat;
    c.printerName = file ? QString() : printer.printerName();
    c.printToFile = file ? printer.outputFileName() : QString();
    c.layout = printer.pageLayout();
    c.copies = std::max(1, printer.copyCount());
    c.collate = printer.collateCopies();
    c.grey = printer.colorMode() == QPrinter::GrayScale;
    c.duplex = printer.duplex();
    c.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    c.queueOptions = queueOptionsOf(printer);
    c.lastFile = c.printToFile;
    return c;
}

void PrintChoices::setTarget(QPrinter& printer, const QString& printerName, const QString& file) {
    // A file wins when both targets are given.
    if (!file.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    } else if (!printerName.isEmpty()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(printerName);
    }
}

void PrintChoices::setOn(QPrinter& printer) const {
    setTarget(printer, printerName, printToFile);
    if (layout.isValid())
        printer.setPageLayout(layout);
    printer.setCopyCount(std::max(1, copies));
    printer.setCollateCopies(collate);
    printer.setColorMode(grey ? QPrinter::GrayScale : QPrinter::Color);
    printer.setDuplex(duplex);
    printer.setPageOrder(lastPageFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    // A range still on the printer is taken off, so it cannot cut the next document.
    printer.setPageRanges({});
    printer.setPrintRange(QPrinter::AllPages);
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printEngine())
        printer.printEngine()->setProperty(kCupsOptions, queueOptions);
}

// With 3 pages and 2 copies, collated gives 0 1 2 0 1 2 and not collated 0 0 1 1 2 2; reversed
// they are 2 1 0 2 1 0 and 2 2 1 1 0 0. No pages give an empty order, and copies below 1 count as
// 1.
std::vector<int> PrintChoices::fileOrder(int drawn) const {
    std::vector<int> order;
    const int n = std::max(1, copies);
    const auto page = [&](int i) { return lastPageFirst ? drawn - 1 - i : i; };
    if (collate) {
        for (int copy = 0; copy < n; ++copy)
            for (int i = 0; i < drawn; ++i)
                order.push_back(page(i));
    } else {
        for (int i = 0; i < drawn; ++i)
            order.insert(order.end(), size_t(n), page(i));
    }
    return order;
}

} // namespace plat::print
