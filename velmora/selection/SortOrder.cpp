#include "velmora/selection/SortOrder.h"

#include "velmora/core/Velmora.h"
#include "velmora/selection/SelectionCommon.h"
#include "velmora/selection/Selektierung.h"

#include <iterator>

namespace velmora {

namespace {

const SortOrder::Option kOptions[] = {
    {1, "Schluessel", "Schluessel", "Schluessel"},
    {2, "Titel", "Titel", "Titel"},
    {3, "Firma", "Firma", "Firma"},
    {4, "Departament", "Departament", "Departament"},
    {5, "Nachname", "Nachname", "Nachname"},
    {6, "Vorname", "Vorname", "Vorname"},
    {7, "Strasse", "Strasse", "Strasse"},
    {8, "Staat", "Staat", "Staat"},
    {9, "Stadteil", "Stadteil", "Stadteil"},
    {10, "PLZ", "PLZ", "PLZ"},
    {11, "Stadt", "Stadt", "Stadt"},
    {12, "Landescod", "Landescod", "Landescod"},
    {13, "Land", "Land", "Land"},
    {14, "Geburtstag", "Geburtstag", "Geburtstag"},
    {15, "Telefon", "Telefon", "Telefon"},
    {16, "Telefax", "Telefax", "Telefax"},
    {17, "Celphone", "Celphone", "Celphone"},
    {20, "Typ", "Typ", "Typ"},
    {21, "Laufendenummer", "Laufendenummer", "Laufendenummer"},
    {22, "BankLeitZahl", "BankLeitZahl", "BankLeitZahl"},
    {23, "Kontonummer", "Kontonummer", "Kontonummer"},
    {24, "Bank", "Bank", "Bank"},
    {25, "Imagem", "Telex", "Bild"},
};

} // namespace

const SortOrder::Option* SortOrder::option(int index) {
    for (const Option& o : kOptions)
        if (o.index == index)
            return &o;
    return nullptr;
}

const SortOrder::Option* SortOrder::byColumn(const QString& column) {
    for (const Option& o : kOptions)
        if (column.compare(QLatin1String(o.column), Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

int SortOrder::optionCount() {
    return int(std::size(kOptions));
}

const SortOrder::Option& SortOrder::optionAt(int i) {
    return kOptions[i];
}

QString SortOrder::directionText(bool descending) {
    return descending ? QStringLiteral("Z - A") : QStringLiteral("A - Z");
}

plat::db::Status SortOrder::ApplySortOrder(const QString& sortField, bool descending) {
    // Without an address table there is nothing to re-sort.
    if (!vm().AddressDb.isOpen())
        return plat::db::Status::ok();
    const QString selection = Selektierung::filterInForce();
    // Made once: this and every later start in this order read the column from the
    // index. A file that cannot take it (read-only, busy) sorts all the same.
    if (!sortField.isEmpty())
        vm().AddressDb.ensureOrderIndex(vm().AddressTableName, sortField);
    // The re-sorted list stands on the entry shown: the window need not look for it again.
    return SelectionCommon::rebuildAddressRs(selection, sortField, descending, true);
}

} // namespace velmora
