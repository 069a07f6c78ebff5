/*
 * Writes one day as lines of text onto a drawing surface, either from the main window's controls
 * or from a stored row, and also draws the page frame and works out margin steps. Both writers
 * print from the top down, so the order of the print calls is the layout. Font, scale and start
 * position are used as the caller left them.
 */
#include "orbendal/search/PlannerPage.h"

#include "orbendal/core/Hauptmaske.h"
#include "platform/db/Recordset.h"
#include "platform/print/Surface.h"

namespace orbendal {

using plat::print::PrintItem;

namespace {

// Upper end of the selector's range and the step within it.
struct Step {
    double upTo;
    int step;
};
// Searched from the front for the first row that reaches the selector, so upTo must rise: 15
// passes 10, stops at 20 and gives 7.
const Step kSteps[] = {{10, 10}, {20, 7}, {30, 5}, {40, 2}};

} // namespace

void PlannerPage::writeLines(plat::print::Surface& s, Hauptmaske& w) {
    s.print();
    s.print(
        {w.Feld(13).text(), PrintItem::tab(20), w.Feld(17).text(), PrintItem::tab(50), w.Feld(11).text()});
    s.print();
    s.print({w.Feld(1).text()});
    s.print();
    QString note = w.Bemerkung.text();
    // The pair goes first: replacing single carriage returns before it would turn each CR LF into
    // two breaks and print an extra empty line.
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : note.split(QLatin1Char('\n')))
        s.print({line});
}

void PlannerPage::writeEntry(plat::print::Surface& s, const plat::db::Recordset& day, bool shortPage) {
    // A Null column becomes an empty text, so its line is still printed and the columns after it
    // keep their tab stops.
    const auto text = [&day](const char* column) {
        const QVariant v = day.value(QString::fromUtf8(column));
        return v.isNull() ? QString() : v.toString();
    };
    s.print();
    if (!shortPage) {
        s.print({text("Datanacimento"), PrintItem::tab(20), text("Celular"), PrintItem::tab(50),
                 text("CodigoPais")});
        s.print();
    }
    s.print({text("Titulo")});
    s.print();
    s.print({text("Anotação")});
    if (shortPage)
        return;
    // Free fields 1 to 5 with 7 to 11 beside them.
    const char* const pairs[][2] = {{"Nome", "Bairro"},
                                    {"Sobrenome", "CEP"},
                                    {"Telefone", "Cidade"},
                                    {"Telefax", "Estado"},
                                    {"Telex", "Pais"}};
    for (const auto& p : pairs)
        s.print({text(p[0]), PrintItem::tab(60), text(p[1])});
}

// Width and height must be in the surface's current scale units, measured from its origin.
void PlannerPage::outline(plat::print::Surface& s, double width, double height) {
    const qint64 red = 0x0000FF;
    s.line(plat::print::Pt{0, 0}, plat::print::Pt{0, height}, red);
    s.line(plat::print::Pt{width, 0}, plat::print::Pt{width, height}, red);
    s.line(plat::print::Pt{0, 0}, plat::print::Pt{width, 0}, red);
    s.line(plat::print::Pt{0, height}, plat::print::Pt{width, height}, red);
}

int PlannerPage::marginStep(double selector) {
    if (selector <= 0)
        return 0;
    for (const Step& st : kSteps)
        if (selector <= st.upTo)
            return st.step;
    return 1;
}

} // namespace orbendal
