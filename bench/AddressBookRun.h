#pragma once

#include "platform/forms/Application.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace bench {

// The address book's runtime as its registry makes it, on a generated address table in a
// temporary working folder, the table open (in `sort` order when given) on its first row.
struct AddressBookRun {
    QTemporaryDir dir;
    std::unique_ptr<plat::forms::Application> app;
};

// Kept for the whole run; the process ends when the table cannot be generated.
AddressBookRun& startAddressBook(int rows, const QString& sort = {});

} // namespace bench
