/*
 * Prepares the search tests with a recording printer, a table of 123 entries and a way to make one
 * of them current. openFixture has to come before showEntry, which looks its number up in the open
 * table.
 */
#include "tests/velmora/search/SearchFixture.h"

#include "platform/forms/Application.h"
#include "platform/forms/ListBox.h"
#include "platform/print/Printer.h"
#include "velmora/core/Velmora.h"
#include "velmora/selection/RecordToMask.h"

namespace velmora::test {

using namespace plat::forms;

void SearchTest::SetUp() {
    EntryTest::SetUp();
    auto surface = std::make_unique<plat::print::RecordingSurface>();
    // The surface is handed over in the next step, so the plain pointer is taken first; it does
    // not own the surface.
    printer = surface.get();
    plat::print::installPrinter(std::move(surface));
}

void SearchTest::TearDown() {
    plat::print::installPrinter(nullptr);
    EntryTest::TearDown();
}

void SearchTest::openFixture() {
    // An index is the running number minus one: rows[11] is entry 12.
    QList<Row> rows(123);
    rows[0] = {{"Nachname", "Meier"}, {"Vorname", "Anna"}, {"Telefon", "123"}, {"Stadt", "Mülheim"}};
    rows[1] = {{"Nachname", "Müller"},        {"Vorname", "Hans"}, {"Firma", "Müller & Söhne"},
               {"Strasse", "Hauptstrasse 5"}, {"PLZ", "80331"},    {"Telefon", "089 1234"}};
    rows[2] = {{"Nachname", "O'Neil"}, {"Vorname", "Mary"}, {"Firma", "O'Neil Ltd"}, {"Telex", "mary.png"}};
    rows[3] = {{"Nachname", "Obermeier"}, {"Vorname", "Meinrad"}, {"Firma", "Star*Bau"}, {"Texto", "100"}};
    rows[11] = {{"Nachname", "Zwölf"}, {"Vorname", "Zacharias"}, {"Stadt", "Großenhain"}};
    rows[119] = {{"Nachname", "Hundertzwanzig"}};
    rows[122] = {{"Nachname", "Hundertdreiundzwanzig"}, {"Firma", "Meier GmbH"}};
    openAddresses(rows);
}

void SearchTest::showEntry(int number) {
    auto& rs = vm().AddressRs;
    ASSERT_TRUE(rs.findFirst(QStringLiteral("[Laufendenummer] = %1").arg(number)));
    ASSERT_FALSE(rs.noMatch());
    // The find moves only the record set; this brings the window to the same entry.
    RecordToMask();
}

} // namespace velmora::test
