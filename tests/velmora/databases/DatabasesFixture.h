#pragma once

#include "platform/db/Schema.h"
#include "platform/forms/ScriptedDialogs.h"
#include "tests/support/AddressBookTest.h"
#include "velmora/mainwindow/Hauptmaske.h"

#include <functional>

namespace velmora::test {

// The address book started as main() starts it: program folder prepared, VELMORA.INI
// naming velmora.mdb in the working folder, then the start-up routine. Users act through
// Qt events on the controls by name.
class DatabasesTest : public AddressBookTest {
protected:
    void SetUp() override;

    // Writes the working folder's velmora.mdb with these rows (before start()).
    void setRows(const QList<Row>& rows) { rows_ = rows; }
    // Starts the program; written runs once the file is made, before the program opens it.
    void start(const std::function<void()>& written = {});

    Hauptmaske& hm() { return forms().get<Hauptmaske>(); }
    plat::forms::Control& ctl(const QString& name) { return *hm().control(name); }
    // A menu item chosen, a control clicked with the left or right mouse button, by name.
    void menu(const QString& name);
    void click(const QString& window, const QString& control, Qt::MouseButton button = Qt::LeftButton);
    void click(const QString& control) { click(QStringLiteral("Hauptmaske"), control); }
    // "Ändern" on the shown entry, or "Neu" for a new one (its quick-search question passed),
    // and a new last name typed; the click that saves it is the test's.
    void openEditAndType(bool newEntry = false);

    // A database file with the address table (or another table name) and rows.
    static void makeAddressDb(const QString& path, const QList<Row>& rows,
                              const QString& table = QStringLiteral("Adressenstamm"),
                              const std::function<void(plat::db::TableDef&)>& change = {});
    // The rows of a table: column values by name for the columns asked.
    static QList<QStringList> rowsOf(const QString& path, const QStringList& columns,
                                     const QString& table = QStringLiteral("Adressenstamm"));
    QString ini(const QString& key) const;
    QString other(const QString& name) const; // a path in a second folder

private:
    QList<Row> rows_;
};

// Another program's change, through a plain sqlite3 handle of its own.
void otherProgram(const QString& path, const QString& sql);

} // namespace velmora::test
