/*
 * Turns the bytes of a foreign table's text into a QString in two steps: the language driver mark
 * gives a code page number, and that number gives the codec name Qt is asked for. Neither step
 * reports failure: an unlisted mark becomes 437, and a codec that Qt cannot provide makes the
 * decoding fall back to Latin-1.
 */
#include "platform/db/foreign/CodePage.h"

#include <QStringDecoder>
#include <array>

namespace plat::db {

namespace {

struct DriverMark {
    unsigned char mark;
    int codePage;
};

// Language driver marks as dBase, FoxPro and the Windows drivers write them.
constexpr std::array kMarks{
    DriverMark{0x01, 437},  DriverMark{0x02, 850},   DriverMark{0x03, 1252},  DriverMark{0x04, 10000},
    DriverMark{0x08, 865},  DriverMark{0x09, 437},   DriverMark{0x0A, 850},   DriverMark{0x0B, 437},
    DriverMark{0x0D, 437},  DriverMark{0x0E, 850},   DriverMark{0x0F, 437},   DriverMark{0x10, 850},
    DriverMark{0x11, 437},  DriverMark{0x12, 850},   DriverMark{0x13, 932},   DriverMark{0x14, 850},
    DriverMark{0x15, 437},  DriverMark{0x16, 850},   DriverMark{0x17, 865},   DriverMark{0x18, 437},
    DriverMark{0x19, 437},  DriverMark{0x1A, 850},   DriverMark{0x1B, 437},   DriverMark{0x1C, 863},
    DriverMark{0x1D, 850},  DriverMark{0x1F, 852},   DriverMark{0x22, 852},   DriverMark{0x23, 852},
    DriverMark{0x24, 860},  DriverMark{0x25, 850},   DriverMark{0x26, 866},   DriverMark{0x37, 850},
    DriverMark{0x40, 852},  DriverMark{0x4D, 936},   DriverMark{0x4E, 949},   DriverMark{0x4F, 950},
    DriverMark{0x50, 874},  DriverMark{0x57, 1252},  DriverMark{0x58, 1252},  DriverMark{0x59, 1252},
    DriverMark{0x64, 852},  DriverMark{0x65, 866},   DriverMark{0x66, 865},   DriverMark{0x67, 861},
    DriverMark{0x6A, 737},  DriverMark{0x6B, 857},   DriverMark{0x78, 950},   DriverMark{0x79, 949},
    DriverMark{0x7A, 936},  DriverMark{0x7B, 932},   DriverMark{0x7C, 874},   DriverMark{0x7D, 1255},
    DriverMark{0x7E, 1256}, DriverMark{0x96, 10007}, DriverMark{0x97, 10029}, DriverMark{0x98, 10006},
    DriverMark{0xC8, 1250}, DriverMark{0xC9, 1251},  DriverMark{0xCA, 1254},  DriverMark{0xCB, 1253},
    DriverMark{0xCC, 1257},
};

// Pages whose codec name does not follow from the number are listed; the rest are built from it:
// 1252 gives "windows-1252", 850 gives "IBM850". The number is not checked here, so an unknown one
// still gives a name, and only the decoder's isValid() tells whether it exists.
QByteArray codecName(int codePage) {
    switch (codePage) {
    case 874:
        return "windows-874";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 10000:
        return "macintosh";
    case 10006:
        return "x-mac-greek";
    case 10007:
        return "x-mac-cyrillic";
    case 10029:
        return "x-mac-centraleurroman";
    default:
        break;
    }
    if (codePage >= 1250 && codePage <= 1258)
        return "windows-" + QByteArray::number(codePage);
    return "IBM" + QByteArray::number(codePage);
}

} // namespace

int CodePage::fromLanguageDriver(unsigned char mark) {
    for (const auto& m : kMarks)
        if (m.mark == mark)
            return m.codePage;
    // A caller cannot tell this default from a listed mark such as 0x01, which gives 437 too.
    return 437;
}

QStringDecoder CodePage::decoder(int codePage) {
    // Stateless: a multi-byte character cut off at the end of one call is not carried into the
    // next.
    return QStringDecoder(codecName(codePage).constData(), QStringConverter::Flag::Stateless);
}

QString CodePage::decode(const QByteArray& bytes, int codePage) {
    QStringDecoder d = decoder(codePage);
    // Latin-1 maps each byte to the character of the same value, so ASCII text stays readable and
    // no byte is dropped.
    if (!d.isValid())
        return QString::fromLatin1(bytes);
    return d.decode(bytes);
}

} // namespace plat::db
