#pragma once

#include "platform/db/Status.h"

namespace velmora {

// Adds the entry shown (the current row of AddressRs) to the history list of the window
// replay, or selects its line when it is there already. Without a current row nothing
// is added and the error is returned.
plat::db::Status AddToHistoryList();

} // namespace velmora
