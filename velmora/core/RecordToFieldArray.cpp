/*
 * Copies one address row into an array of strings by fixed position, using a table that pairs
 * positions with column names. The notes column is read apart, since its rich text has to become
 * plain text. The form without arguments runs the same copy on the shared state.
 */
#include "velmora/core/RecordToFieldArray.h"

#include "platform/system/Rtf.h"
#include "velmora/core/Velmora.h"

namespace velmora {

using plat::db::Status;

namespace {
struct Element {
    // Used unchecked as a position in the 51 strings, so it must stay within 0 to 50.
    int index;
    const char* column;
};
// Which column each element holds; the others stay empty.
constexpr Element Elements[] = {
    {0, "Schluessel"}, {1, "Titel"}, {2, "Firma"},     {4, "Nachname"}, {5, "Vorname"},
    {6, "Strasse"},    {7, "Staat"}, {8, "Stadteil"},  {9, "PLZ"},      {10, "Stadt"},
    {14, "Telefon"},   {12, "Land"}, {17, "Celphone"},
};
} // namespace

Status RecordToFieldArray() {
    return RecordToFieldArray(vm().AddressRs, vm().CurrentRecordFields);
}

Status RecordToFieldArray(const plat::db::Recordset& rs, std::array<QString, 51>& fields) {
    if (!rs.isOpen())
        return Status(plat::db::ErrorCode::NotOpen, QStringLiteral("Die Adresstabelle ist nicht geöffnet."));
    // Tested before the position, because an empty table has no current row either and would
    // otherwise end in the error below.
    if (rs.recordCount() == 0)
        return Status::ok();
    if (rs.bof() || rs.eof() || rs.bookmark().isEmpty())
        return Status(plat::db::ErrorCode::NoCurrentRecord, QStringLiteral("Kein aktueller Eintrag."));

    for (const Element& e : Elements) {
        Status st;
        const QVariant v = rs.value(QString::fromLatin1(e.column), &st);
        if (!st)
            return st;
        fields[e.index] = v.isNull() ? QString() : v.toString();
    }
    Status st;
    const QVariant notes = rs.value(QStringLiteral("Bemerkung"), &st);
    if (!st)
        return st;
    // A converter of our own: the main window's notes box keeps what it shows.
    fields[18] = notes.isNull() ? QString() : plat::sys::Rtf::toPlainText(notes.toString());
    return Status::ok();
}

} // namespace velmora
