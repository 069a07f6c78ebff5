#pragma once

#include "platform/db/Recordset.h"
#include "platform/db/Status.h"

#include <QString>
#include <array>

namespace velmora {

// Copies the columns the printers use from the current row of AddressRs into
// CurrentRecordFields (Null as ""), the notes as plain text. An empty table changes
// nothing; without a current row nothing changes and the error is returned. The main
// window is not touched.
plat::db::Status RecordToFieldArray();
// The same from the current row of any set of address rows into fields.
plat::db::Status RecordToFieldArray(const plat::db::Recordset& rs, std::array<QString, 51>& fields);

} // namespace velmora
