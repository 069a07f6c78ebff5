#pragma once

#include <QString>

namespace velmora {

// The file name after the last separator ("/" or an old backslash); a path without one
// comes back whole, a path ending in one gives "".
QString FileNameOfPath(const QString& path);
// The folder before the last separator, without it; "" when there is none.
QString FolderOfPath(const QString& path);
// Lets pending window events run count times, then returns (count < 1: at once).
void WaitDoEvents(int count);

} // namespace velmora
