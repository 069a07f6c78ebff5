#pragma once

#include <QString>
#include <QVariant>

namespace tools {

// A column value as the tools show it: German dates, the time only when there is one,
// "," as decimal sign; Null gives "".
QString valueText(const QVariant& value);

} // namespace tools
