/*
 * Puts the current row of AddressRs into the list of replay as one line, with the running number
 * as item data, by which a repeated entry is found and selected instead of added twice.
 */
#include "velmora/selection/HistoryList.h"

#include "platform/forms/Application.h"
#include "velmora/core/Velmora.h"
#include "velmora/selection/replay.h"

namespace velmora {

using plat::db::Status;

namespace {
QString textOf(const plat::db::Recordset& rs, const char* column) {
    const QVariant v = rs.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}
} // namespace

Status AddToHistoryList() {
    plat::db::Recordset& rs = vm().AddressRs;
    Status st;
    const QVariant number = rs.value(QStringLiteral("Laufendenummer"), &st);
    if (!st)
        return st;
    bool isNumber = false;
    // Converted through text, so a Null or non-numeric value fails here and ends in the error
    // below.
    const qint64 current = number.toString().toLongLong(&isNumber);
    if (!isNumber)
        return Status(plat::db::ErrorCode::NoCurrentRecord, QStringLiteral("Der Eintrag hat keine Nummer."));

    auto& list = plat::forms::Application::current().get<replay>().Schnelleauswahlliste;
    for (int i = 0; i < list.listCount(); ++i) {
        if (list.itemData(i) == current) {
            list.setListIndex(i);
            return Status::ok();
        }
    }
    // The values come from the row itself, which is the entry shown.
    QString line;
    // An entry whose Firma is Null gets a dashed line, yet still carries its number.
    if (!rs.value(QStringLiteral("Firma")).isNull())
        line = textOf(rs, "Laufendenummer") + QLatin1Char('\t') + textOf(rs, "Vorname") + QLatin1Char(' ') +
               textOf(rs, "Nachname") + QLatin1Char('\t') + textOf(rs, "Schluessel");
    else
        line = QStringLiteral("\t------------------------");
    list.addItem(line);
    // newIndex refers to the line just added, so this must directly follow addItem.
    list.setItemData(list.newIndex(), current);
    return Status::ok();
}

} // namespace velmora
