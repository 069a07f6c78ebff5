#pragma once

#include "platform/db/Recordset.h"

#include <QString>

namespace velmora {

// The criterion that finds an entry again by its running number after AddressRs was
// rebuilt: LEFT([Laufendenummer],4) = '137 ' for entry 137. The key reaches one blank
// beyond the digits, so 13 finds neither 130 nor 131. "" when number is no running number.
QString RunningNumberCriterion(const QString& number);

// Moves rs to the entry with this running number (its first match in rs's order). A
// number that is none, or an entry rs does not hold, is an error and rs stays where it was.
plat::db::Status FindRunningNumber(plat::db::Recordset& rs, const QString& number);

} // namespace velmora
