/*
 * Asks whether to print a list, then sends its lines to the printer with the parts between tabs in
 * aligned columns. print sets up the printer and its font, columnStarts measures all lines in that
 * font, and printLines writes them at the measured stops and ends the document. The font must be
 * final before measuring, or the columns would not fit the text.
 */
#include "velmora/search/ResultListPrinter.h"

#include "platform/forms/Application.h"
#include "platform/forms/ListBox.h"
#include "platform/print/Printer.h"
#include "platform/print/Surface.h"

#include <algorithm>

namespace velmora {

using namespace plat::forms;

namespace {

// The list of the serial-letter window gives the printed list its look.
void takeListLook(plat::print::Surface& printer) {
    // The look comes from another window that may be missing. Then colour 0 is set and the font
    // chosen by print stays.
    Form* letters = Application::current().byName(QStringLiteral("mala"));
    Control* list = letters ? letters->control(QStringLiteral("Schnelleauswahlliste")) : nullptr;
    Control* inColour = letters ? letters->control(QStringLiteral("Check1")) : nullptr;
    const bool coloured = inColour && inColour->get(QStringLiteral("Value")).toInt() == 1;
    printer.setForeColor(coloured && list ? list->foreColor() : 0);
    if (!list)
        return;
    if (!list->fontName().isEmpty())
        printer.setFontName(list->fontName());
    if (list->fontSize() > 0)
        printer.setFontSize(list->fontSize());
    printer.setFontBold(list->fontBold());
    printer.setFontItalic(list->fontItalic());
}

// The semicolon keeps the printer on the same line after each part, and the last part, printed
// without one, ends it. starts needs an entry for each part of the line, which columnStarts
// ensures by sizing for the line with the most parts.
void printLine(plat::print::Surface& printer, const QString& line, const std::vector<double>& starts) {
    const QStringList parts = line.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        printer.print({parts[i], plat::print::PrintItem::semicolon()});
        printer.setCurrentX(printer.scaleLeft() + starts[size_t(i) + 1]);
    }
    printer.print({parts.back()});
}

} // namespace

// If the widest first and second parts measure 600 and 900, the starts are 0, 840 and 1980. The
// last part of a line is not measured, since nothing follows it there. With no lines the result is
// a single 0.
std::vector<double> ResultListPrinter::columnStarts(const plat::print::Surface& surface, int count,
                                                    const std::function<QString(int)>& line) {
    // The widest text of each column that another column follows.
    std::vector<double> widest;
    for (int i = 0; i < count; ++i) {
        const QStringList parts = line(i).split(QLatin1Char('\t'));
        if (widest.size() + 1 < size_t(parts.size()))
            widest.resize(size_t(parts.size()) - 1, 0.0);
        for (qsizetype k = 0; k + 1 < parts.size(); ++k)
            widest[size_t(k)] = std::max(widest[size_t(k)], surface.textWidth(parts[k]));
    }
    std::vector<double> starts{0.0};
    for (double w : widest)
        starts.push_back(starts.back() + w + kColumnGap);
    return starts;
}

bool ResultListPrinter::printLines(plat::print::Surface& surface, int count,
                                   const std::function<QString(int)>& line,
                                   const std::function<void(int)>& before) {
    // line is called twice for each index, here and when printing, so it must give the same text
    // both times.
    const std::vector<double> starts = columnStarts(surface, count, line);
    for (int i = 0; i < count; ++i) {
        if (before)
            before(i);
        printLine(surface, line(i), starts);
    }
    return surface.endDoc();
}

void ResultListPrinter::print(ListBox& list, const Texts& texts, const std::function<void(int)>& select) {
    const int count = list.listCount();
    const QString prompt =
        texts.question + QStringLiteral(" %1").arg(count) + texts.after + QStringLiteral("\r \r");
    if (MsgBox(prompt, vbYesNo + vbQuestion, texts.title) != vbYes)
        return;
    auto& printer = plat::print::Printer();
    printer.setDocName(texts.docName);
    // Automatic page breaks are a setting of the shared printer, so the old value is put back on
    // both ways out after this point.
    const bool autoPage = printer.autoNewPage();
    printer.setAutoNewPage(true);
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(8);
    // This first empty line starts the document; only after it can inDocument tell whether the
    // printer took the job.
    printer.print();
    if (!printer.inDocument()) {
        MsgBox(QStringLiteral("Die Liste wurde nicht gedruckt: ") + printer.lastError(),
               vbOKOnly + vbExclamation, texts.title);
        printer.setAutoNewPage(autoPage);
        return;
    }
    // Must come after the Arial 8 default, which it may replace, and before printLines, which
    // measures with the font set here.
    takeListLook(printer);
    printer.print();
    const bool printed = printLines(
        printer, count, [&](int i) { return list.list(i); }, select);
    if (!printed)
        MsgBox(QStringLiteral("Die Liste konnte nicht vollständig gedruckt werden."),
               vbOKOnly + vbExclamation, texts.title);
    printer.setAutoNewPage(autoPage);
}

} // namespace velmora
