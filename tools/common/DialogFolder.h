#pragma once

#include <QString>

namespace tools {

// The folder a file dialog starts in: the given one when it exists and is one the user
// sees in a file manager; otherwise (empty, gone, or in a hidden folder such as the
// program folder under ~/.local) the user's home.
QString dialogFolder(const QString& folder);

} // namespace tools
