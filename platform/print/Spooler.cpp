#include "platform/print/Spooler.h"

#include "platform/print/PrintChoices.h"

#include <QPageLayout>
#include <QPrinter>
#include <QStringList>

#include <cups/cups.h>

namespace plat::print {

namespace {

std::function<bool(const SpoolJob&)>& diverted() {
    static std::function<bool(const SpoolJob&)> to;
    return to;
}

QByteArray sides(const QPrinter& printer) {
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        return "one-sided";
    case QPrinter::DuplexAuto:
        return printer.pageLayout().orientation() == QPageLayout::Portrait ? "two-sided-long-edge"
                                                                           : "two-sided-short-edge";
    case QPrinter::DuplexLongSide:
        return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    }
    return "one-sided";
}

} // namespace

SpoolJob SpoolJob::of(const QPrinter& printer, const QString& queue, const QString& file) {
    SpoolJob job;
    job.queue = queue.section(QLatin1Char('/'), 0, 0);
    job.file = file;
    job.title = printer.docName();
    auto& o = job.options;
    o.emplace_back("media", printer.pageLayout().pageSize().key().toLocal8Bit());
    if (printer.copyCount() > 1) {
        o.emplace_back("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            o.emplace_back("Collate", "True");
    }
    o.emplace_back("sides", sides(printer));
    if (printer.pageLayout().orientation() == QPageLayout::Landscape)
        o.emplace_back("landscape", "");
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        o.emplace_back("outputorder", "reverse");
    // Grey pages are drawn grey; the printer is told as well, as lp -o print-color-mode tells it.
    if (printer.colorMode() == QPrinter::GrayScale)
        o.emplace_back("print-color-mode", "monochrome");
    // What the queue's properties set (its own options, pages a sheet, the page set, ...).
    const QStringList set = queueOptionsOf(printer);
    for (qsizetype i = 0; i + 1 < set.size(); i += 2)
        o.emplace_back(set[i].toLocal8Bit(), set[i + 1].toLocal8Bit());
    return job;
}

bool Spooler::handOver(const SpoolJob& job, QString* error) {
    if (diverted())
        return diverted()(job);
    std::vector<cups_option_t> options;
    for (const auto& [name, value] : job.options)
        options.push_back({const_cast<char*>(name.constData()), const_cast<char*>(value.constData())});
    const int id = cupsPrintFile(job.queue.toLocal8Bit().constData(), job.file.toLocal8Bit().constData(),
                                 job.title.toLocal8Bit().constData(), int(options.size()),
                                 options.empty() ? nullptr : options.data());
    if (id == 0 && error)
        *error = QStringLiteral("Der Drucker %1 hat die Seiten nicht angenommen: %2")
                     .arg(job.queue, QString::fromLocal8Bit(cupsLastErrorString()));
    return id != 0;
}

void Spooler::divertForTesting(std::function<bool(const SpoolJob&)> to) {
    diverted() = std::move(to);
}

} // namespace plat::print
