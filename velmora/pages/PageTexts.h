#pragma once

#include <QString>
#include <optional>

namespace velmora {

// The folder part of a path as the file choices find it: the text before the last
// separator ("\" or "/"), searched backwards from the second-to-last character, so a
// closing separator is not taken. None when there is no separator in that range.
std::optional<QString> FolderBeforeLastSeparator(const QString& path);

// A picture name that stands on its own: "/...", a drive letter with ":\" and "\\..."
// (names from the old system); any other name lies in the working folder.
bool IsAbsolutePictureName(const QString& name);

// The leading whole number of a typed answer: blanks skipped, an optional sign, the
// digits; none when it starts with anything else.
std::optional<qint64> LeadingWholeNumber(const QString& text);

} // namespace velmora
