#pragma once

#include "platform/db/Status.h"

namespace velmora {

// Copies the columns the printers use from the current row of AddressRs into
// CurrentRecordFields (Null as ""), the notes as plain text. An empty table changes
// nothing; without a current row nothing changes and the error is returned. The main
// window is not touched.
plat::db::Status RecordToFieldArray();

} // namespace velmora
