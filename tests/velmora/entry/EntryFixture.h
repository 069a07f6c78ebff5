#pragma once

#include "platform/db/Database.h"
#include "platform/forms/ScriptedDialogs.h"
#include "tests/support/AddressBookTest.h"
#include "velmora/mainwindow/Hauptmaske.h"

#include <QVariant>

namespace velmora::test {

// A fresh address book per test: the main window loaded with the entry handlers, the
// settings window for the options, and a fixture address table in the working folder.
class EntryTest : public AddressBookTest {
protected:
    void SetUp() override;

    Hauptmaske& hm() { return forms().get<Hauptmaske>(); }
    // Makes velmora.mdb with these rows (numbers 1, 2, ... in order), opens it as the
    // address table sorted by Laufendenummer and shows the first entry.
    void openAddresses(const QList<Row>& rows, const QString& dropColumn = {},
                       plat::db::OpenMode mode = plat::db::OpenMode::Shared);
    // A column of the row with this number, read afresh from the file ("<no row>" when gone).
    QVariant stored(int number, const QString& column);
    int storedCount();
    void tick(const char* box, bool on);
    void setConfigText(const char* box, int index, const QString& text);
    // Clicks the edit or new button with the quick entry window answered by OK or Abrechen.
    void startEdit(bool ok = true);
    void startNew(bool ok = true);
    // The entry shown, by its running number.
    QString shown() { return hm().LaufendeNummer.caption(); }
};

} // namespace velmora::test
