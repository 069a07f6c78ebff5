/*
 * Holds the fixed tables that tie the search windows' buttons and options to columns of the
 * address table, and the lookups over them. The quick search table also carries button places,
 * function keys and result layouts; the all-field table gives the order in which columns are
 * searched and the caption label for each; the syllable table pairs option captions with columns.
 * The arrays are constant and live as long as the program, so the spans and pointers handed out
 * stay valid and need no freeing.
 */
#include "velmora/search/SearchFields.h"

#include "platform/forms/Constants.h"

namespace velmora {

using plat::forms::vbKeyF1;

namespace {

// Buttons stand in four columns, at left 120, 1350, 2595 and 3825. A wide button covers the third
// and fourth together: 2595 + 2425 = 5020, just short of 3825 + 1200 = 5025. Wide ones therefore
// fit only in rows below the last button of the fourth column, at top 1530.
constexpr double kNarrow = 1200, kWide = 2425;
// Counts from 1 and relies on the function key codes being consecutive: F(4) is vbKeyF1 + 3, the
// code of F4.
constexpr int F(int n) {
    return vbKeyF1 + n - 1;
}
using L = ResultLayout;

// clang-format off
const QuickSearchField kQuick[] = {
    {1, "Firma", "&Firma", F(4), 120, 1536, kNarrow, "", L::Firm},
    {2, "Schluessel", "&Schlüssel", F(5), 120, 288, kNarrow, "", L::General},
    {3, "Vorname", "&Vorname", F(2), 120, 912, kNarrow, "", L::FirstName},
    {4, "Telefon", "&Telefon", F(7), 1350, 1845, kNarrow, "", L::General},
    {5, "PLZ", "PLZ", 0, 1350, 285, kNarrow, "", L::General},
    {6, "Landescod", "C&od.Pais", 0, 1350, 1530, kNarrow, "", L::General},
    {7, "Land", "&Land", 0, 1350, 1230, kNarrow, "", L::General},
    {8, "Strasse", "&Strasse", F(6), 120, 2160, kNarrow, "", L::General},
    {9, "Stadt", "&Stadt", 0, 1350, 600, kNarrow, "", L::General},
    {10, "Titel", "&Titel", 0, 120, 600, kNarrow, "", L::General},
    {11, "Nachname", "&Nachname", F(3), 120, 1224, kNarrow, "", L::General},
    {12, "Geburtstag", "&Geburtstag", 0, 2595, 2160, kWide, "", L::General},
    {13, "Staat", "&Staat", 0, 1350, 915, kNarrow, "", L::General},
    {14, "Stadteil", "&Stadtteil", 0, 120, 2472, kNarrow, "", L::General},
    {15, "Telefax", "Telefa&x", F(8), 1350, 2160, kNarrow, "", L::General},
    {16, "Telex", "Bild", 0, 2595, 1530, kNarrow, "Bild", L::General},
    {17, "Departament", "D&epart.", 0, 120, 1848, kNarrow, "", L::General},
    {18, "Celphone", "Celphone", 0, 1350, 2475, kNarrow, "", L::General},
    {19, "Bemerkung", "Bemerkung", 0, 2595, 1845, kWide, "", L::General},
    {20, "Texto", "&Wert", 0, 2595, 1230, kNarrow, "Wert", L::General},
    {21, "Bank", "Bank", 0, 2595, 285, kNarrow, "", L::General},
    {22, "BankLeitZahl", "BLZ", 0, 2595, 600, kNarrow, "", L::General},
    {23, "Kontonummer", "Kontonr.", 0, 2595, 915, kNarrow, "", L::General},
    {24, "Firmenregisternummer", "Firm.reg.", F(10), 3825, 600, kNarrow, "", L::General},
    {25, "Staatsregister", "Staats.reg.", F(9), 3825, 285, kNarrow, "", L::General},
    {26, "Passportnummer", "Passportnr.", F(11), 3825, 915, kNarrow, "", L::General},
    {27, "Postfach", "Postfach", F(12), 3825, 1230, kNarrow, "", L::General},
    {28, "Laufendenummer", "&Lfnd.Nr.", 0, 3825, 1530, kNarrow, "", L::General},
    {29, "C1", "&Email1", 0, 2595, 2475, kWide, "", L::General},
};

// The row order is the search order, so moving a row changes which column is looked at first. The
// last two members name a label array of the main window and the element in it: Firma takes its
// caption from beschreibung(2), Bank from beschreibungbank(2). The running number has no such
// label, hence the empty name with -1.
const AllFieldColumn kAllFields[] = {
    {1, "Firma", "beschreibung", 2},          {2, "Schluessel", "beschreibung", 0},
    {3, "Vorname", "beschreibung", 5},        {4, "Telefon", "beschreibung", 14},
    {5, "PLZ", "beschreibung", 9},            {6, "Landescod", "beschreibung", 11},
    {7, "Land", "beschreibung", 12},          {8, "Strasse", "beschreibung", 6},
    {9, "Stadt", "beschreibung", 10},         {10, "Titel", "beschreibung", 1},
    {11, "Nachname", "beschreibung", 4},      {12, "Geburtstag", "beschreibung", 13},
    {13, "Staat", "beschreibung", 7},         {14, "Stadteil", "beschreibung", 8},
    {15, "Telefax", "beschreibung", 15},      {16, "Telex", "beschreibung", 23},
    {17, "Departament", "beschreibung", 3},   {18, "Celphone", "beschreibung", 17},
    {19, "Bemerkung", "beschreibung", 16},    {20, "Texto", "beschreibung", 18},
    {21, "Bank", "beschreibungbank", 2},      {22, "BankLeitZahl", "beschreibungbank", 0},
    {23, "Kontonummer", "beschreibungbank", 1}, {24, "Staatsregister", "beschreibung", 20},
    {25, "Firmenregisternummer", "beschreibung", 19}, {26, "Passportnummer", "beschreibung", 21},
    {27, "Postfach", "beschreibung", 22},     {28, "Laufendenummer", "", -1},
    {29, "C1", "beschreibungnum", 0},
};

// These indexes start at 0 and are a numbering of their own: 12 is Land here but Geburtstag in the
// two tables above. Captions and columns can differ too, as with "Bild" for Telex, "Wert" for
// Texto and "Name" for Vorname, so a search must use the column and not the caption.
const SyllableOption kSyllable[] = {
    {0, "Schlüssel", "Schluessel", true},   {1, "Titel", "Titel", true},
    {2, "Firma", "Firma", true},            {3, "Departament", "Departament", true},
    {4, "Nachname", "Nachname", true},      {5, "Name", "Vorname", true},
    {6, "Strasse", "Strasse", true},        {7, "Staat", "Staat", true},
    {8, "Stadtteil", "Stadteil", true},     {9, "PLZ", "PLZ", true},
    {10, "Stadt", "Stadt", true},           {11, "Landescod", "Landescod", true},
    {12, "Land", "Land", true},             {13, "Geburtstag", "Geburtstag", true},
    {14, "Telefon", "Telefon", true},       {15, "Telefax", "Telefax", true},
    {16, "Bild", "Telex", true},            {17, "Celphone", "Celphone", true},
    {18, "Bemerkung", "Bemerkung", true},   {19, "Chamada", "Chamada", false},
    {20, "Typ", "Typ", false},              {21, "LaufendeNummer", "Laufendenummer", true},
    {22, "BankLeitZahl", "BankLeitZahl", true}, {23, "Kontonummer", "Kontonummer", true},
    {24, "Bank", "Bank", true},             {25, "Wert", "Texto", true},
    {26, "Firmenregisternummer", "Firmenregisternummer", true},
    {27, "Staatsregister", "Staatsregister", true}, {28, "Passportnummer", "Passportnummer", true},
    {29, "Postfach", "Postfach", true},     {30, "Zusatzdaten", "campoM2", true},
};
// clang-format on

} // namespace

std::span<const QuickSearchField> SearchFields::quick() {
    return kQuick;
}

// Compares the stored index and not the array position, since the numbering starts at 1. An index
// outside the table, such as 0 or 30, gives nullptr, which callers have to check.
const QuickSearchField* SearchFields::quick(int index) {
    for (const auto& f : kQuick)
        if (f.index == index)
            return &f;
    return nullptr;
}

// Fields without a function key store 0, so the test for 0 keeps a key code of 0 from choosing
// PLZ, the first such field. F2 to F12 each belong to one field; F1 has none and gives nullptr.
const QuickSearchField* SearchFields::quickByKey(int keyCode) {
    for (const auto& f : kQuick)
        if (f.key != 0 && f.key == keyCode)
            return &f;
    return nullptr;
}

std::span<const AllFieldColumn> SearchFields::allFields() {
    return kAllFields;
}

std::span<const SyllableOption> SearchFields::syllableOptions() {
    return kSyllable;
}

} // namespace velmora
