/*
 * Builds the small address book behind the list window tests and reads back what the windows list
 * and the printer recorded. openLetters has to come first: it puts the settings and type names in
 * place, then opens the six entries the windows work on.
 */
#include "tests/velmora/letters/LettersFixture.h"

#include "platform/forms/ListBox.h"
#include "velmora/letters/mala.h"
#include "velmora/letters/malasp.h"
#include "velmora/letters/malaview.h"

namespace velmora::test {

using namespace plat::forms;

void LettersTest::openLetters(const QString& typeChoice) {
    auto& s = vm().Settings;
    s[190] = typeChoice;
    s[83] = QStringLiteral("21");
    for (int i = 0; i <= 6; ++i)
        vm().TypeNames[i] = QStringLiteral("Typ %1").arg(i + 1);
    QList<Row> rows(6);
    // Typ holds one flag for each of the seven types: 1000000 is type 1 alone, 1010000 types 1 and
    // 3.
    rows[0] = {
        {"Nachname", "Meier"},        {"Vorname", "Anna"},   {"Firma", "Meier GmbH"}, {"Typ", "1000000"},
        {"Geburtstag", "01.03.1960"}, {"Telefon", "0221 1"}, {"Stadt", "Köln"},       {"PLZ", "50667"},
        {"Strasse", "Domplatz 1"}};
    rows[1] = {{"Nachname", "Müller"},
               {"Vorname", "Hans"},
               {"Typ", "0100000"},
               {"Geburtstag", "15.03.1975"},
               {"Titel", "Dr."}};
    // Firma is empty text here but Null in entry 2, where it is left out.
    rows[2] = {{"Nachname", "O'Neil"},
               {"Vorname", "Mary"},
               {"Firma", ""},
               {"Typ", "1100000"},
               {"Geburtstag", "1.3.1960"}};
    // A Null Typ matches no type pattern, not even the all-wildcard one of choice 7, which
    // therefore lists five entries.
    rows[3] = {{"Firma", "Ohne Namen AG"}, {"Geburtstag", "20.07.1980"}};
    rows[4] = {{"Nachname", "Zwölf"},
               {"Vorname", "Zora"},
               {"Firma", "Zwölf KG"},
               {"Typ", "1010000"},
               {"Geburtstag", "05.03.1990"}};
    rows[5] = {{"Nachname", "Adler"},
               {"Vorname", "Bert"},
               {"Firma", "Adler OHG"},
               {"Typ", "0010000"},
               {"Geburtstag", "28.02.1960"}};
    openAddresses(rows);
}

mala& LettersTest::letters() {
    return forms().get<mala>();
}

malasp& LettersTest::birthdays() {
    return forms().get<malasp>();
}

malaview& LettersTest::view() {
    return forms().get<malaview>();
}

// A failed ASSERT leaves only this function; a caller that must stop too has to check for the
// fatal failure.
void LettersTest::openSerialLetters() {
    clickOn(main("Command3D8"));
    ASSERT_TRUE(letters().isShown());
}

QList<qint64> LettersTest::numbers(const ListBox& list) {
    QList<qint64> out;
    for (int i = 0; i < list.listCount(); ++i)
        out << list.itemData(i);
    return out;
}

// Needs a recording printer, so not after a test has set printer to null. Texts of all pages run
// together, without page breaks or empty texts.
QStringList LettersTest::printedTexts() const {
    QStringList out;
    if (printer->documents().empty())
        return out;
    for (const auto& page : printer->documents().back())
        for (const auto& t : page.texts())
            if (!t.text.isEmpty())
                out << t.text;
    return out;
}

} // namespace velmora::test
