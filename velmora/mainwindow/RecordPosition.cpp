/*
 * Shows where the user stands in the address set and which type filter is active. Both functions
 * read the shared program state and write straight to controls of the main window, so they have to
 * be called again after the state changes. The position text goes through PositionText and
 * CountText, which keep the numbers for other readers.
 */
#include "velmora/mainwindow/RecordPosition.h"

#include "platform/forms/Application.h"
#include "platform/forms/Label.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"

#include <array>

namespace velmora {

using plat::forms::Application;

bool ShowRecordPosition() {
    Velmora& s = vm();
    auto& hm = Application::current().get<Hauptmaske>();
    const bool newEntry = hm.NeueAdresse.caption() == QLatin1String("Speichern");
    const bool editing = hm.AdresseAendern.caption() == QLatin1String("OK");

    int count = 0;
    int position = 0;
    if (s.AddressRs.isOpen())
        count = s.AddressRs.recordCount();
    // absolutePosition counts from 0: the third row gives 2 + 1 = 3, and -1 for no current row
    // gives 0, which ends in false unless a new entry is open. An empty set skips this and shows 0
    // of 0.
    if (count > 0) {
        // While a new row is typed the set has no place for it; only the count matters.
        position = s.AddressRs.absolutePosition() + 1;
        if (position <= 0 && !newEntry)
            return false;
    }
    s.PositionText = QString::number(position);
    s.CountText = QString::number(count);

    hm.Label8.setCaption(QStringLiteral("Eintrag %1 von %2 ").arg(s.PositionText, s.CountText));
    hm.Label8.setBackColor(Rgb(192, 192, 192));
    hm.Label8.setForeColor(Rgb(0, 0, 96));
    if (newEntry) {
        hm.Label8.setCaption(QStringLiteral("Neuer Eintrag %1 ").arg(count + 1));
        hm.Label8.setBackColor(Rgb(255, 0, 0));
        hm.Label8.setForeColor(Rgb(255, 255, 255));
    }
    // Tested last, so the editing caption and colours replace those set above.
    if (editing) {
        hm.Label8.setCaption(QStringLiteral("Ändern %1 von %2 ").arg(s.PositionText, s.CountText));
        hm.Label8.setBackColor(Rgb(255, 0, 0));
        hm.Label8.setForeColor(Rgb(255, 255, 0));
    }
    hm.Label8.refresh();
    return true;
}

void ShowTypeFilter() {
    auto& app = Application::current();
    auto& hm = app.get<Hauptmaske>();
    const QString& pattern = vm().TypeFilterPattern;
    for (int type = 0; type < 7; ++type) {
        QString zeros(7, QLatin1Char('0'));
        QString marks(7, QLatin1Char('?'));
        zeros[type] = QLatin1Char('1');
        marks[type] = QLatin1Char('1');
        if (pattern == zeros || pattern == marks)
            hm.InfoTipo.setCaption(hm.Typenliste(type).caption());
    }
    hm.InfoTipo.setForeColor(Rgb(255, 0, 0));
    if (pattern.isEmpty()) {
        hm.InfoTipo.setCaption(QStringLiteral("Alle Einträge"));
        hm.InfoTipo.setForeColor(Rgb(0, 0, 0));
    }
    // The serial-letter list refills when it is next activated.
    if (plat::forms::Form* letters = app.byName(QStringLiteral("mala")))
        letters->ctl<plat::forms::Label>(QStringLiteral("Label14")).setCaption(QStringLiteral("NOT UPDATED"));
}

} // namespace velmora
