#pragma once

#include <QString>
#include <QVariant>

namespace plat::sys {

// A column value as the programs' text searches look at it, list it and print it.
class SearchedText {
public:
    // "*" for Null, so a search for "*" finds the empty columns; a note (stored as RTF) by
    // its plain text, so its words are found and shown as a user reads them.
    static QString of(const QVariant& value, bool richTextNote = false);
};

} // namespace plat::sys
