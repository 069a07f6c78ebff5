/*
 * Builds a complete dBase table in memory and writes it to disk in one go. kColumns sets the
 * layout: the header length, the record length and the field descriptors are derived from it. The
 * row loop, however, fills the columns by position, so a change of their order or number must be
 * made in both places. The values come from the row number alone, so the same row count gives the
 * same bytes.
 */
#include "DbfGenerator.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <array>

namespace bench {

namespace {

struct Column {
    const char* name;
    char type;
    int length;
    int decimals;
};

constexpr std::array kColumns{
    Column{"NACHNAME", 'C', 30, 0}, Column{"VORNAME", 'C', 20, 0}, Column{"FIRMA", 'C', 40, 0},
    Column{"STRASSE", 'C', 30, 0},  Column{"PLZ", 'C', 5, 0},      Column{"ORT", 'C', 25, 0},
    Column{"TELEFON", 'C', 20, 0},  Column{"GEBURT", 'D', 8, 0},   Column{"BETRAG", 'N', 10, 2},
    Column{"NUMMER", 'N', 6, 0},    Column{"AKTIV", 'L', 1, 0},
};

const char* const kSurnames[] = {"Meier", "M\xfcller", "Schulz", "Wei\xdf", "Becker", "K\xf6hler", "Schmidt"};
const char* const kFirstNames[] = {"Anna", "J\xfcrgen", "Petra", "Klaus", "Sabine", "Uwe"};
const char* const kTowns[] = {"Berlin", "K\xf6ln", "M\xfcnchen", "Hamburg", "Leipzig"};

// Adds exactly c.length bytes, cutting a longer value, so that each record keeps the length the
// header states. "42" in NUMMER becomes four blanks and 42.
void put(QByteArray& rec, const QByteArray& value, const Column& c) {
    QByteArray v = value.left(c.length);
    if (c.type == 'N')
        rec += QByteArray(c.length - v.size(), ' ') + v;
    else
        rec += v + QByteArray(c.length - v.size(), ' ');
}

} // namespace

bool generateDbfTable(const QString& path, int rows) {
    // Starts at 1 for the deletion flag ahead of the columns: 1 + 195 = 196 bytes.
    int recordLength = 1;
    for (const Column& c : kColumns)
        recordLength += c.length;
    const int headerLength = 32 + 32 * int(kColumns.size()) + 1;
    QByteArray out(32, '\0');
    out[0] = 0x03;
    out[1] = 126, out[2] = 3, out[3] = 14;
    qToLittleEndian<quint32>(quint32(rows), out.data() + 4);
    qToLittleEndian<quint16>(quint16(headerLength), out.data() + 8);
    qToLittleEndian<quint16>(quint16(recordLength), out.data() + 10);
    out[29] = 0x57; // Windows ANSI
    for (const Column& c : kColumns) {
        QByteArray d(32, '\0');
        d.replace(0, int(qstrlen(c.name)), c.name);
        d[11] = c.type;
        d[16] = char(c.length);
        d[17] = char(c.decimals);
        out += d;
    }
    out += '\r';
    out.reserve(out.size() + qsizetype(rows) * recordLength + 1);
    for (int r = 0; r < rows; ++r) {
        QByteArray rec(1, ' ');
        put(rec, kSurnames[r % 7], kColumns[0]);
        put(rec, kFirstNames[r % 6], kColumns[1]);
        put(rec, r % 3 ? QByteArray() : QByteArray("Firma ") + QByteArray::number(r % 500), kColumns[2]);
        // The literal is split because \xdfe would be read as one hex escape.
        put(rec, QByteArray("Hauptstra\xdf") + "e " + QByteArray::number(r % 200 + 1), kColumns[3]);
        put(rec, QByteArray::number(10000 + r % 89999), kColumns[4]);
        put(rec, kTowns[r % 5], kColumns[5]);
        put(rec, "030 " + QByteArray::number(1000000 + r), kColumns[6]);
        // The day stays within 1 to 28, valid in any month; row 59 gives 19991204.
        put(rec, QByteArray::number(19400101 + (r % 60) * 10000 + (r % 12) * 100 + r % 28), kColumns[7]);
        put(rec, QByteArray::number((r % 100000) / 100.0, 'f', 2), kColumns[8]);
        put(rec, QByteArray::number(r + 1), kColumns[9]);
        put(rec, r % 2 ? "T" : "F", kColumns[10]);
        out += rec;
    }
    out += '\x1a';
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

} // namespace bench
