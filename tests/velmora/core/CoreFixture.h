#pragma once

#include "platform/db/Database.h"
#include "tests/support/AddressBookTest.h"
#include "velmora/mainwindow/Hauptmaske.h"

#include <QVariant>

namespace velmora::test {

// Fresh program state per test: the address book's runtime with scripted dialogs, module
// state, a fixture address database in the working folder.
class CoreTest : public AddressBookTest {
protected:
    void SetUp() override;

    plat::forms::Application& app() { return forms(); }
    Hauptmaske& hm() { return forms().get<Hauptmaske>(); }

    // Makes the address database at path with these rows (numbers 1, 2, ... in order)
    // and opens AddressDb/AddressRs on it. dropColumn leaves one column out of the table.
    void openAddresses(const QList<Row>& rows, const QString& dropColumn = {});
    // Creates the database file only.
    static bool makeAddressDb(const QString& path, const QList<Row>& rows, const QString& dropColumn = {});
    // Moves AddressRs to the row with this running number.
    void moveTo(int number);
    // The value of a column of the row with this running number, read afresh.
    QVariant stored(int number, const QString& column);
    void tickOption(const char* box, bool on);
};

} // namespace velmora::test
