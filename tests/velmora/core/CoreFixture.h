#pragma once

#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "tests/support/TestBase.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"

#include <QMap>
#include <QVariant>
#include <memory>

namespace velmora::test {

using Row = QMap<QString, QVariant>;

// Fresh program state per test: window runtime with scripted dialogs, module state, a
// fixture address database in the working folder.
class CoreTest : public suite::test::TestBase {
protected:
    void SetUp() override;
    void TearDown() override;

    plat::forms::Application& app() { return *app_; }
    plat::forms::ScriptedDialogs& dialogs() { return *dialogs_; }
    Hauptmaske& hm() { return app_->get<Hauptmaske>(); }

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

private:
    std::unique_ptr<plat::forms::Application> app_;
    plat::forms::ScriptedDialogs* dialogs_ = nullptr;
};

} // namespace velmora::test
