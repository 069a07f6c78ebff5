#include "velmora/search/ResultListPrinter.h"

#include "platform/forms/Application.h"
#include "platform/forms/ListBox.h"
#include "platform/print/Printer.h"
#include "platform/print/Surface.h"

#include <cmath>

namespace velmora {

using namespace plat::forms;

namespace {

// The list of the serial-letter window gives the printed list its look.
void takeListLook(plat::print::Surface& printer) {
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

void printLine(plat::print::Surface& printer, const QString& line) {
    const QStringList parts = line.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        printer.print({parts[i], plat::print::PrintItem::semicolon()});
        const double x = printer.currentX() - printer.scaleLeft();
        const double stop = (std::floor(x / ResultListPrinter::kTabStop) + 1) * ResultListPrinter::kTabStop;
        printer.setCurrentX(printer.scaleLeft() + stop);
    }
    printer.print({parts.back()});
}

} // namespace

bool ResultListPrinter::printLines(plat::print::Surface& surface, int count,
                                   const std::function<QString(int)>& line) {
    for (int i = 0; i < count; ++i)
        printLine(surface, line(i));
    return surface.endDoc();
}

void ResultListPrinter::print(ListBox& list, const Texts& texts, const std::function<void(int)>& select) {
    const int count = list.listCount();
    const QString prompt =
        texts.question + QStringLiteral(" %1").arg(count) + texts.after + QStringLiteral("\r \r");
    if (MsgBox(prompt, vbYesNo + vbQuestion, texts.title) != vbYes)
        return;
    auto& printer = plat::print::Printer();
    printer.setScaleMode(plat::print::ScaleMode::Twip);
    const bool autoPage = printer.autoNewPage();
    printer.setAutoNewPage(true);
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(8);
    printer.print();
    if (!printer.inDocument()) {
        MsgBox(QStringLiteral("Es ist kein Drucker bereit. Die Liste wurde nicht gedruckt."),
               vbOKOnly + vbExclamation, texts.title);
        printer.setAutoNewPage(autoPage);
        return;
    }
    takeListLook(printer);
    printer.print();
    const bool printed = printLines(printer, count, [&](int i) {
        if (select)
            select(i);
        return list.list(i);
    });
    if (!printed)
        MsgBox(QStringLiteral("Die Liste konnte nicht vollständig gedruckt werden."),
               vbOKOnly + vbExclamation, texts.title);
    printer.setAutoNewPage(autoPage);
}

} // namespace velmora
