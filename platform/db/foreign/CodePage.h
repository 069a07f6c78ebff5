#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace plat::db {

// The code page mark of a dBase header (byte 29) and text decoding by code page.
class CodePage {
public:
    // Code page number for a language driver mark; 437 when the mark is 0 or unknown,
    // as dBase itself assumes for unmarked tables.
    static int fromLanguageDriver(unsigned char mark);
    static QString decode(const QByteArray& bytes, int codePage);
    // A decoder for one code page, made once and used for many texts: each text is
    // decoded on its own (no state carried from one to the next). Invalid when Qt
    // knows no converter for the code page.
    static QStringDecoder decoder(int codePage);
};

} // namespace plat::db
