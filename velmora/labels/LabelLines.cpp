/*
 * Gives the text of one label line for a choice name. One table maps each name to at most three
 * field slots; choices lists the names in table order, and text looks a name up, joins its fields
 * and adds a prefix to the two telephone choices, so a new row serves both methods.
 */
#include "velmora/labels/LabelLines.h"

namespace velmora {

namespace {
// Slots of CurrentRecordFields.
namespace slot {
constexpr int Titel = 1, Firma = 2, Nachname = 4, Vorname = 5, Strasse = 6, Staat = 7, Stadteil = 8, PLZ = 9,
              Stadt = 10, Land = 12, Telefon = 14, Celphone = 17, None = -1;
}
using namespace slot;

// Each row must write out None for unused parts, because a left-out element would be 0, which
// counts as a slot.
struct Choice {
    const char* name;
    int parts[3]; // joined with one blank; None ends
};
// clang-format off
const Choice Choices[] = {
    {"Vorname", {Vorname, None, None}},
    {"Vorname + Nachname", {Vorname, Nachname, None}},
    {"Nachname", {Nachname, None, None}},
    {"Firma", {Firma, None, None}},
    {"Stadt", {Stadt, None, None}},
    {"PLZ + Stadt", {PLZ, Stadt, None}},
    {"PLZ + Stadt + Stadteil", {PLZ, Stadt, Stadteil}},
    {"PLZ + Stadt + Staat", {PLZ, Stadt, Staat}},
    {"Stadteil", {Stadteil, None, None}},
    {"PLZ", {PLZ, None, None}},
    {"Strasse", {Strasse, None, None}},
    {"Strasse + Stadteil", {Strasse, Stadteil, None}},
    {"Telefon", {Telefon, None, None}},
    {"Celphone", {Celphone, None, None}},
    {"Land", {Land, None, None}},
    {"Titel", {Titel, None, None}},
    {"Leer", {None, None, None}},
};
// clang-format on
} // namespace

const QStringList& LabelLines::choices() {
    static const QStringList names = [] {
        QStringList n;
        for (const Choice& c : Choices)
            n << QString::fromUtf8(c.name);
        return n;
    }();
    return names;
}

QString LabelLines::text(const QString& choice, const Fields& f, const QString& phonePrefix,
                         const QString& mobilePrefix) {
    for (const Choice& c : Choices) {
        if (choice != QLatin1String(c.name))
            continue;
        QStringList texts;
        for (int s : c.parts)
            if (s != None)
                texts << f[s];
        // An empty field keeps its blank: PLZ "10115", Stadt "Berlin" and an empty Stadteil give
        // "10115 Berlin ".
        QString out = texts.join(QLatin1Char(' '));
        // The prefix is joined without a blank and stands even when the number is empty: "Tel.:"
        // and "123" give "Tel.:123".
        if (choice == QLatin1String("Telefon"))
            out.prepend(phonePrefix);
        else if (choice == QLatin1String("Celphone"))
            out.prepend(mobilePrefix);
        return out;
    }
    return {};
}

} // namespace velmora
