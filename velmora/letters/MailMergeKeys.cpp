/*
 * Gives the layout of a serial-letter line for a sort key and builds the texts of its columns from
 * the current row of a record set. row finds a key's entry in the table, layout falls back to the
 * running-number entry where a key has no columns of its own, and column turns a column
 * description into text. The table is indexed by key, so its rows must stay in key order without
 * gaps.
 */
#include "velmora/letters/MailMergeKeys.h"

#include "platform/db/Recordset.h"

namespace velmora {

namespace {
// clang-format off
constexpr MailMergeKey Keys[] = {
    {0, "Bild", "Bild", "Bilddatei", "Telex", "Telex", "N", "Firma", "Imagen / Vorname-Nachname /  Firma"},
    {1, "Schluessel", "Schluessel", "Schluessel", "Schluessel", "Schluessel", "N", "Firma", "Schluessel / Vorname-Nachname / Firma"},
    {2, "Titel", "Titel", "Titel", "Titel", "Titel", "N", "Firma", "Titel / Vorname-Nachname / Firma"},
    {3, "Firma", "Firma", "Firma", "Firma", "Firma", "Departament", "Telefon", "Firma / Abteilung / Telefon"},
    {4, "Abteilung", "Abteilung", "Abteilung", "Departament", "Departament", "Firma", "Telefon", "Abteilung / Firma / Telefon"},
    {5, "Nachname", "Nachname", "Nachname", "Nachname", "Nachname", "Vorname", "Telefax\tStrasse", "Nachname / Vorname / Telefax / Strasse"},
    {6, "Vorname", "Vorname", "Vorname", "Vorname", "N", "Firma", "Telefon\tStrasse", "Vorname-Nachname / Firma / Telefon / Strasse"},
    {7, "Strasse", "Strasse", "Strasse", "Strasse", "Strasse", "Firma", "Departament N", "Strasse / Firma / Abteilung / Vorname-Nachname"},
    {8, "Staat", "Staat", "Staat", "Staat", "Staat", "Land", "N", "Staat / Land / Vorname-Nachname"},
    {9, "Stadtteil", "Stadteil", "Stadteil", "Stadteil", "Stadteil", "Stadt", "N", "Stadteil / Stadt / Vorname-Nachname"},
    {10, "PLZ", "PLZ", "PLZ", "PLZ", "PLZ", "Stadt", "Firma", "PLZ / Stadt / Firma"},
    {11, "Stadt", "Stadt", "Stadt", "Stadt", "Stadt", "N", "Telefon", "Stadt / Vorname-Nachname / Telefon"},
    {12, "Landescod", "Landescod", "Landescod", "Landescod", "Landescod", "Land", "Telefon\tN", "Landescod / Land / Telefon / Vorname-Nachname"},
    {13, "Land", "Land", "Land", "Land", "Land", "N", "Landescod Telefon", "Land / Vorname-Sobrenme / Landescod-Telefon"},
    {14, "Geburtstag", "Geburtstag", "Data nascimento", "Geburtstag", "Geburtstag", "N", "Titel", "Geburtstag / Vorname-Nachname / Titel"},
    {15, "Telefon", "Telefon", "Telefon", "Telefon", "Telefon", "N", "Stadt", "Telefon / Vorname-Nachname / Stadt"},
    {16, "Telefax", "Telefax", "Telefax", "Telefax", "Telefax", "N", "Stadt", "Telefax / Vorname-Nachname / Stadt"},
    // The third column is the city, as for the other telephone keys; the header says so.
    {17, "Celphone", "Celphone", "Celphone", "Celphone", "Celphone", "N", "Stadt", "Celphone / Vorname-Nachname / Stadt"},
    {18, "Bemerkung", "Bemerkung", "", "", "", "", "", ""},
    {19, "", "Chamada", "Chamada", "Chamada", "", "", "", ""},
    {20, "Typ", "Typ", "Typ", "Typ", "Typ", "N", "Firma", "Typ / Vorname-Nachname / Firma"},
    {21, "Registriernummer", "Registriernummer", "Laufendenummer", "Laufendenummer", "Laufendenummer", "N", "Firma", "Laufendenummer / Vorname-Nachname / Firma"},
    {22, "BankLeitZahl", "BankLeitZahl", "BankLeitZahl", "BankLeitZahl", "BankLeitZahl", "N", "Firma", "BankLeitZahl / Vorname-Nachname / Firma"},
    {23, "Kontonummer", "Conta Corrente", "Kontonummer", "Kontonummer", "Kontonummer", "N", "Firma", "Kontonummer / Vorname-Nachname / Firma"},
    {24, "Bank", "Bank", "Bank", "Bank", "Bank", "N", "Firma", "Bank / Vorname-Nachname / Firma"},
    {25, "Staatsregister", "Staatsregister", "Staatsregister", "Staatsregister", "Staatsregister", "Firma", "Telefon", "Inscrição estadual / Firma / Telefon"},
    {26, "Firmenregisternummer", "Firmenregisternummer", "Firmenregisternummer", "Firmenregisternummer", "Firmenregisternummer", "Firma", "Telefon", "Firmenregisternummer / Firma / Telefon"},
    {27, "Passportnummer", "Passportnummer", "Passportnummer", "Passportnummer", "Passportnummer", "N", "Telefon", "Passportnummer / Vorname-Nachname  / Telefon"},
    {28, "Postfach", "Postfach", "Postfach", "Postfach", "Postfach", "N", "Telefon", "Postfach / Vorname-Nachname  / Telefon"},
};
// clang-format on
} // namespace

const MailMergeKey* MailMergeKeys::row(int key) {
    // The key serves directly as the index, so Count must not exceed the number of table rows.
    // Keys -1 and 29 give nullptr.
    return key >= 0 && key < Count ? &Keys[key] : nullptr;
}

const MailMergeKey& MailMergeKeys::layout(int key) {
    const MailMergeKey* r = row(key);
    // An empty c1 marks a key without a layout, as with 18 and 19. Row 21 must keep a filled c1,
    // since it is the fallback for those keys and for values outside the table.
    return r && *r->c1 ? *r : Keys[21];
}

QString MailMergeKeys::column(const plat::db::Recordset& rs, const char* fields) {
    QString out;
    QString name;
    // Ends the name collected so far and appends its value. An empty name adds nothing, so two
    // separators in a row or one at the end do no harm.
    auto flush = [&] {
        // The blank between the names is written even when one of them is empty, so a row without
        // a first name starts with a blank.
        if (name == QLatin1String("N"))
            out +=
                rs.text(QStringLiteral("Vorname")) + QLatin1Char(' ') + rs.text(QStringLiteral("Nachname"));
        else if (!name.isEmpty())
            out += rs.text(name);
        // Without this the next field name would be joined to the one just written.
        name.clear();
    };
    // "Departament N" on a row with Sales, Ana and Lima gives "Sales Ana Lima": the blank triggers
    // the first flush, the end of the text the second.
    for (const char* p = fields; *p; ++p) {
        if (*p == ' ' || *p == '\t') {
            flush();
            // The separator goes into the text itself, so "Telefon\tStrasse" puts a tab inside one
            // column, and it counts towards the width when the column is fitted.
            out += QLatin1Char(*p);
        } else {
            name += QLatin1Char(*p);
        }
    }
    // The last name has no separator behind it and would be lost without this call.
    flush();
    return out;
}

} // namespace velmora
