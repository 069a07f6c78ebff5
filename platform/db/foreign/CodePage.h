#pragma once

#include <QByteArray>
#include <QString>

namespace plat::db {

// The code page mark of a dBase header (byte 29) and text decoding by code page.
class CodePage {
public:
    // Code page number for a language driver mark; 437 when the mark is 0 or unknown,
    // as dBase itself assumes for unmarked tables.
    static int fromLanguageDriver(unsigned char mark);
    static QString decode(const QByteArray& bytes, int codePage);
};

} // namespace plat::db
