/*
 * Generates an address database in a temporary folder, installs the program's registry on an
 * application with scripted dialogs, then fills the shared state behind velmora::vm() with the
 * folder, the database and an open recordset. The file has to exist before it is opened.
 */
#include "AddressBookRun.h"

#include "AddressTableGenerator.h"

#include "platform/db/Database.h"
#include "platform/forms/ScriptedDialogs.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/core/Velmora.h"

#include <cstdio>
#include <cstdlib>

namespace bench {

AddressBookRun& startAddressBook(int rows, const QString& sort) {
    auto* run = new AddressBookRun;
    const QString path = run->dir.filePath("velmora.mdb");
    if (!generateAddressTable(path, rows)) {
        std::fprintf(stderr, "could not generate the address table\n");
        std::exit(1);
    }
    run->app = std::make_unique<plat::forms::Application>(QStringLiteral("Velmora"),
                                                          std::make_unique<plat::forms::ScriptedDialogs>());
    run->app->setLiveTimers(false);
    velmora::ProgramRegistry::install(*run->app);
    auto& vm = velmora::vm();
    vm.WorkDir = run->dir.path();
    vm.AddressDb = plat::db::Database::open(path).value();
    vm.AddressTableName = QStringLiteral("Adressenstamm");
    // The sort has to be set on this first recordset, because the one the program works on is
    // opened from it.
    auto table = vm.AddressDb.openRecordset(vm.AddressTableName).value();
    if (!sort.isEmpty())
        table.setSort(sort);
    vm.AddressRs = table.openRecordset().value();
    vm.AddressRs.moveFirst();
    return *run;
}

} // namespace bench
