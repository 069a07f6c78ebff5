#pragma once

#include "platform/forms/ListBox.h"
#include "tests/velmora/entry/EntryFixture.h"

#include <QByteArray>

namespace velmora::test {

// The address book with a small fixture table: Nulls, umlauts, numbers that begin alike.
class SelectionTest : public EntryTest {
protected:
    void SetUp() override;
    // The rows of the fixture table, numbered 1 to 13.
    static QList<Row> fixtureRows();
    void openFixture() { openAddresses(fixtureRows()); }
    // A file in the working folder, read as bytes ("<missing>" when it is not there).
    QByteArray bytes(const QString& name) const;
    void writeBytes(const QString& name, const QByteArray& data) const;
    // The running numbers of AddressRs in its order.
    QStringList listed() const;
    // Another program's write to the address file, through a plain handle of its own.
    void otherWrites(const char* sql);
    // First name, last name and town of an entry as a plain read of the file gives them;
    // empty when it is not there. boxes(): the same from the main window's boxes.
    QStringList plainEntry(int number);
    QStringList boxes();
    // The row of a list that reads this text (-1 when none).
    static int rowOf(plat::forms::ListBox& list, const QString& text);
    plat::forms::Control& mainCtl(const char* name) {
        return hm().ctl<plat::forms::Control>(QString::fromLatin1(name));
    }
};

} // namespace velmora::test
