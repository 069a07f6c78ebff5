/*
 * Fills a combo with month names and turns the chosen entry into a two-digit month for the
 * window's own listing step.
 */
#include "platform/shared/MonthChoice.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"

namespace plat::shared {

// The order matters: choose() takes an entry's position as its month number less one.
const QStringList& MonthChoice::names() {
    static const QStringList n{
        QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
        QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("Novenber"), QStringLiteral("Dezember")};
    return n;
}

void MonthChoice::fill(plat::forms::ComboBox& months) {
    months.clear();
    for (const QString& n : names())
        months.addItem(n);
}

void MonthChoice::choose(const Window& w) {
    const int i = w.months.listIndex();
    if (i < 0 || i > 11)
        return;
    // Index 0 gives "01" and 11 gives "12"; the box is set first because listMonth runs after it.
    w.monthBox.setText(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    if (w.listMonth)
        w.listMonth();
}

void MonthChoice::limit(plat::forms::TextBox& box, int max) {
    // Text that already fits is not set again.
    if (box.text().size() > max)
        box.setText(box.text().left(max));
}

} // namespace plat::shared
