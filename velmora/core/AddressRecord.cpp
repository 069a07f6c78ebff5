/*
 * Holds the one mapping between the columns of the address table and the controls of the entry
 * mask, plus a lookup by column name. Each row gives the column, the window, the control's name,
 * its index and the way the value is carried. Code that walks the table meets the columns in the
 * order they are written into a row, so moving a line changes that order. A new column needs its
 * line here and a larger array size both here and in the header: too many lines do not compile,
 * while too few leave rows at the end with a null name.
 */
#include "velmora/core/AddressRecord.h"

#include <QByteArray>
#include <QString>

namespace velmora {

namespace {
// Short names that keep the table to one line a column. Only A1 to A10 and B1 to B10 live in
// Aform; the other 69 columns belong to the main window. Indexes follow the control arrays and not
// the place in the table: feld and feldnum count from 0, so C1 is feldnum(0), while prog, FeldA
// and feldB count from 1. Bank is feldbank(2), although BankLeitZahl after it is feldbank(0).
constexpr MaskWindow H = MaskWindow::Hauptmaske;
constexpr MaskWindow A = MaskWindow::Aform;
} // namespace

// clang-format off
const std::array<AddressColumn, 89> AddressColumns{{
    {"Schluessel", {H, "feld", 0, MaskKind::Text}},
    {"Titel", {H, "feld", 1, MaskKind::Text}},
    {"Firma", {H, "feld", 2, MaskKind::Text}},
    {"Departament", {H, "feld", 3, MaskKind::Text}},
    {"Nachname", {H, "feld", 4, MaskKind::Text}},
    {"Vorname", {H, "feld", 5, MaskKind::Text}},
    {"Strasse", {H, "feld", 6, MaskKind::Text}},
    {"Staat", {H, "feld", 7, MaskKind::Text}},
    {"Stadteil", {H, "feld", 8, MaskKind::Text}},
    {"PLZ", {H, "feld", 9, MaskKind::Text}},
    {"Stadt", {H, "feld", 10, MaskKind::Text}},
    {"Landescod", {H, "feld", 11, MaskKind::Text}},
    {"Land", {H, "feld", 12, MaskKind::Text}},
    {"Geburtstag", {H, "feld", 13, MaskKind::Text}},
    {"Telefon", {H, "feld", 14, MaskKind::Text}},
    {"Telefax", {H, "feld", 15, MaskKind::Text}},
    {"Telex", {H, "feld", 16, MaskKind::Text}},
    {"Celphone", {H, "feld", 17, MaskKind::Text}},
    {"Bemerkung", {H, "Bemerkung", -1, MaskKind::RichText}},
    {"Texto", {H, "feld", 18, MaskKind::Text}},
    {"Firmenregisternummer", {H, "feld", 19, MaskKind::Text}},
    {"Staatsregister", {H, "feld", 20, MaskKind::Text}},
    {"Passportnummer", {H, "feld", 21, MaskKind::Text}},
    {"Postfach", {H, "feld", 22, MaskKind::Text}},
    {"A1", {A, "FeldA", 1, MaskKind::Text}},
    {"A2", {A, "FeldA", 2, MaskKind::Text}},
    {"A3", {A, "FeldA", 3, MaskKind::Text}},
    {"A4", {A, "FeldA", 4, MaskKind::Text}},
    {"A5", {A, "FeldA", 5, MaskKind::Text}},
    {"A6", {A, "FeldA", 6, MaskKind::Text}},
    {"A7", {A, "FeldA", 7, MaskKind::Text}},
    {"A8", {A, "FeldA", 8, MaskKind::Text}},
    {"A9", {A, "FeldA", 9, MaskKind::Text}},
    {"A10", {A, "FeldA", 10, MaskKind::Text}},
    {"B1", {A, "feldB", 1, MaskKind::Caption}},
    {"B2", {A, "feldB", 2, MaskKind::Caption}},
    {"B3", {A, "feldB", 3, MaskKind::Caption}},
    {"B4", {A, "feldB", 4, MaskKind::Caption}},
    {"B5", {A, "feldB", 5, MaskKind::Caption}},
    {"B6", {A, "feldB", 6, MaskKind::Caption}},
    {"B7", {A, "feldB", 7, MaskKind::Caption}},
    {"B8", {A, "feldB", 8, MaskKind::Caption}},
    {"B9", {A, "feldB", 9, MaskKind::Caption}},
    {"B10", {A, "feldB", 10, MaskKind::Caption}},
    {"C1", {H, "feldnum", 0, MaskKind::Text}},
    {"C2", {H, "feldnum", 1, MaskKind::Text}},
    {"C3", {H, "feldnum", 2, MaskKind::Text}},
    {"C4", {H, "feldnum", 3, MaskKind::Text}},
    {"PROG1", {H, "prog", 1, MaskKind::Text}},
    {"PROG2", {H, "prog", 2, MaskKind::Text}},
    {"PROG3", {H, "prog", 3, MaskKind::Text}},
    {"PROG4", {H, "prog", 4, MaskKind::Text}},
    {"PROG5", {H, "prog", 5, MaskKind::Text}},
    {"PROG6", {H, "prog", 6, MaskKind::Text}},
    {"PROG7", {H, "prog", 7, MaskKind::Text}},
    {"PROG8", {H, "prog", 8, MaskKind::Text}},
    {"PROG9", {H, "prog", 9, MaskKind::Text}},
    {"PROG10", {H, "prog", 10, MaskKind::Text}},
    {"PROG11", {H, "prog", 11, MaskKind::Text}},
    {"PROG12", {H, "prog", 12, MaskKind::Text}},
    {"PROG13", {H, "prog", 13, MaskKind::Text}},
    {"PROG14", {H, "prog", 14, MaskKind::Text}},
    {"PROG15", {H, "prog", 15, MaskKind::Text}},
    {"PROG16", {H, "prog", 16, MaskKind::Text}},
    {"PROG17", {H, "prog", 17, MaskKind::Text}},
    {"PROG18", {H, "prog", 18, MaskKind::Text}},
    {"PROG19", {H, "prog", 19, MaskKind::Text}},
    {"PROG20", {H, "prog", 20, MaskKind::Text}},
    {"Datum", {H, "Datum", -1, MaskKind::Caption}},
    {"Zeit", {H, "Zeit", -1, MaskKind::Caption}},
    {"Partei", {H, "Partido", -1, MaskKind::Text}},
    {"vorwahl", {H, "Ramal", -1, MaskKind::Text}},
    {"recdate", {H, "recdate", -1, MaskKind::Caption}},
    {"rectime", {H, "rectime", -1, MaskKind::Caption}},
    {"TEL1", {H, "tel1", -1, MaskKind::Text}},
    {"TEL2", {H, "tel2", -1, MaskKind::Text}},
    {"TEL3", {H, "tel3", -1, MaskKind::Text}},
    {"TEL4", {H, "tel4", -1, MaskKind::Text}},
    {"Bank", {H, "feldbank", 2, MaskKind::Text}},
    {"BankLeitZahl", {H, "feldbank", 0, MaskKind::Text}},
    {"Kontonummer", {H, "feldbank", 1, MaskKind::Text}},
    {"Typ", {H, "Typenliste", -1, MaskKind::TypeBoxes}},
    {"Som", {H, "Text9", -1, MaskKind::Text}},
    {"Video", {H, "Text10", -1, MaskKind::Text}},
    {"imagem", {H, "Text11", -1, MaskKind::Text}},
    {"Campo1", {H, "Text12", -1, MaskKind::Text}},
    {"Campo2", {H, "Text13", -1, MaskKind::Text}},
    {"CampoM1", {H, "Text14", -1, MaskKind::Text}},
    {"CampoM2", {H, "Text15", -1, MaskKind::PlainText}},
}};
// clang-format on

const AddressColumn* findAddressColumn(const char* column) {
    // The column names are plain ASCII: compared as they stand, without a conversion.
    for (const AddressColumn& c : AddressColumns)
        if (qstricmp(column, c.column) == 0)
            return &c;
    // Reached for an unknown name and also for a null one, as qstricmp does not treat null as
    // equal to a real name. A hit points into the constant table, so it stays valid for the whole
    // run and is not the caller's to delete. For example, "plz" matches "PLZ" in the tenth row and
    // leads to feld(9).
    return nullptr;
}

} // namespace velmora
