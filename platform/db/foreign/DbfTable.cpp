/*
 * Reads dBase and FoxPro tables straight from their bytes. Opening a file checks its header, turns
 * the field descriptors into columns and byte offsets, picks the text decoding and looks for a
 * memo file. Stepping to a row then only moves a pointer through a block of whole records, and a
 * field is decoded from that row when it is asked for. Texts and memos go into shared buffers that
 * the next field overwrites, so their views are short-lived. A failed read looks like the end of
 * the rows, and only the error text tells the two apart.
 */
#include "platform/db/foreign/DbfTable.h"

#include "platform/db/foreign/CodePage.h"
#include "platform/system/Folders.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>
#include <optional>

namespace plat::db {

namespace {

// These four read numbers of a fixed byte order from any address, whatever the byte order and
// alignment rules of the machine.
quint32 le32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}
quint16 le16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}
quint32 be32(const char* p) {
    return qFromBigEndian<quint32>(p);
}
quint16 be16(const char* p) {
    return qFromBigEndian<quint16>(p);
}

QByteArrayView trimmedRight(QByteArrayView bytes) {
    // Wide fields are mostly blanks: eight at a time (a byte is a blank or zero exactly
    // when it has no bit beyond the blank's).
    quint64 word;
    while (bytes.size() >= 8) {
        std::memcpy(&word, bytes.data() + bytes.size() - 8, 8);
        if (word & 0xDFDFDFDFDFDFDFDFull)
            break;
        bytes.chop(8);
    }
    while (!bytes.isEmpty() && (bytes.back() == ' ' || bytes.back() == '\0'))
        bytes.chop(1);
    return bytes;
}

// The bytes without white space at either end, as QByteArrayView::trimmed gives them.
QByteArrayView trimmedSpaces(QByteArrayView bytes) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!bytes.isEmpty() && space(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && space(bytes.back()))
        bytes.chop(1);
    return bytes;
}

// A number as dBase writes it ("-123.45"): up to 15 digits are exact in a double, and one
// division by an exact power of ten rounds as a full parse does. Anything else: nullopt.
std::optional<double> plainDecimal(QByteArrayView t) {
    // The index is the number of decimals, which cannot exceed the 15 digits allowed below, so it
    // stays inside the table.
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qsizetype i = 0;
    const bool negative = !t.isEmpty() && t.front() == '-';
    if (!t.isEmpty() && (t.front() == '-' || t.front() == '+'))
        ++i;
    qint64 mantissa = 0;
    // decimals is -1 until the point is met and then counts the digits after it: "-123.45" ends
    // with mantissa 12345 and decimals 2, and 12345 / 100 gives 123.45 before the sign.
    int digits = 0, decimals = -1;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + (c - '0');
            // Leading zeros count as digits too. A longer number is not lost: field() then takes
            // the full parse.
            if (++digits > 15)
                return std::nullopt;
            if (decimals >= 0)
                ++decimals;
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    const double v = double(mantissa) / kPowersOfTen[std::max(decimals, 0)];
    return negative ? -v : v;
}

// A whole number as dBase writes it ("-42"), without a string; anything else: nullopt.
std::optional<qint64> plainInteger(QByteArrayView t) {
    qsizetype i = !t.isEmpty() && (t.front() == '-' || t.front() == '+') ? 1 : 0;
    // Eighteen digits stay below the limit of a qint64, so the sum cannot overflow. An empty text
    // or a lone sign ends here as well, which makes t.front() valid at the end.
    if (i == t.size() || t.size() - i > 18)
        return std::nullopt;
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return std::nullopt;
        v = v * 10 + (t[i] - '0');
    }
    return t.front() == '-' ? -v : v;
}

// Rows are read in blocks of about this size: few reads, little memory.
constexpr qint64 kBlockBytes = 64 * 1024;

// Memo file next to the table, whatever the case of its extension.
QString findMemoFile(const QFileInfo& table, const QString& ext) {
    const QString name = table.completeBaseName() + "." + ext;
    const QString path = plat::sys::Folders::findCaseInsensitive(table.absolutePath(), name);
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace

// The result is always false, so that a caller can set the text and give up in one statement.
bool DbfTable::fail(const QString& text) {
    error_ = text;
    return false;
}

// Needs codePage_ and decoder_ of the current table. An empty table afterwards is the sign for
// decodeText() to use the converter.
void DbfTable::makeByteTable() {
    byteTable_.clear();
    asciiKept_ = false;
    // Without a converter each byte becomes the character of the same number, so the text is still
    // readable where it is ASCII.
    if (!decoder_.isValid()) {
        byteTable_.resize(256);
        for (int b = 0; b < 256; ++b)
            byteTable_[b] = QChar(b);
        asciiKept_ = true;
        return;
    }
    // The multi-byte code pages keep their converter.
    if (codePage_ == 932 || codePage_ == 936 || codePage_ == 949 || codePage_ == 950)
        return;
    byteTable_.resize(256);
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const QString one = decoder_.decode(QByteArrayView(&c, 1));
        // A byte that does not give exactly one character is shown as the replacement character,
        // so that one byte stays one character in the table.
        byteTable_[b] = one.size() == 1 ? one.front() : QChar(QChar::ReplacementCharacter);
    }
    asciiKept_ = true;
    // One differing ASCII byte is enough to turn off the shortcut in decodeText().
    for (int b = 0; b < 128; ++b)
        asciiKept_ = asciiKept_ && byteTable_[b] == QChar(b);
}

// Clears what an earlier table left, so one object can open several files in turn. rowCount_ stays
// 0 until the header and the fields have passed their checks, so nextRow() finds no row after a
// failed opening.
bool DbfTable::open(const QString& path) {
    path_ = path;
    error_.clear();
    columns_.clear();
    layout_.clear();
    file_.close();
    memoFile_.close();
    memoSize_ = 0;
    memoIsFpt_ = dbase4Memo_ = false;
    memoBlockSize_ = 512;
    rowCount_ = 0;
    rewind();
    file_.setFileName(path);
    // Unbuffered: the blocks are read straight into their own buffer.
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(path));
    const qint64 size = file_.size();
    QByteArray header = file_.read(32);
    // The least a table can hold is the 32 fixed bytes and the one byte that ends the field
    // descriptors.
    if (size < 33 || header.size() < 32) {
        file_.close();
        return fail(QStringLiteral("Die Datei %1 ist keine dBase-Tabelle.").arg(path));
    }

    const unsigned char version = static_cast<unsigned char>(header[0]);
    // The version decides two things later: whether a 'B' field is a double or a memo number, and
    // whether the decimals byte of a character field belongs to its length.
    visualFoxPro_ = version == 0x30 || version == 0x31 || version == 0x32;
    // Read unsigned into 64 bits, so a large count does not turn negative.
    const qint64 recordCount = le32(header.constData() + 4);
    headerLength_ = le16(header.constData() + 8);
    recordLength_ = le16(header.constData() + 10);
    codePage_ = CodePage::fromLanguageDriver(static_cast<unsigned char>(header[29]));
    decoder_ = CodePage::decoder(codePage_);
    makeByteTable();
    // Both lengths are used unchecked from here on: the record length as a divisor, the header
    // length for the read of the remaining descriptors.
    if (headerLength_ < 33 || headerLength_ > size || recordLength_ < 1) {
        file_.close();
        return fail(QStringLiteral("Der Kopf der Tabelle %1 ist beschädigt.").arg(path));
    }
    header += file_.read(headerLength_ - 32);
    if (header.size() < headerLength_) {
        file_.close();
        return fail(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(path));
    }
    const char* h = header.constData();

    int offset = 1; // the deletion mark comes first
    // One descriptor takes 32 bytes. The list ends at the 0x0D mark or, if that is missing, where
    // no whole descriptor fits into the header.
    for (int pos = 32; pos + 32 <= headerLength_ && h[pos] != 0x0D; pos += 32) {
        const char* d = h + pos;
        // A name may fill all 11 bytes without a closing zero, so the search for its end is
        // bounded.
        const QByteArrayView rawName(d, static_cast<qsizetype>(strnlen(d, 11)));
        FieldLayout field;
        field.kind = static_cast<char>(std::toupper(static_cast<unsigned char>(d[11])));
        field.offset = offset;
        field.length = static_cast<unsigned char>(d[16]);
        // A character field of 300 bytes has 44 here and 1 in the byte before this step's end: 44
        // + 1 * 256 = 300.
        field.decimals = static_cast<unsigned char>(d[17]);
        // Long character fields keep the high byte of their length in the decimals byte.
        if (field.kind == 'C' && !visualFoxPro_ && field.decimals > 0)
            field.length += field.decimals * 256, field.decimals = 0;
        // The offset moves on before a hidden field is skipped, because its bytes still lie in the
        // record and the later fields come after them.
        offset += field.length;
        if (field.kind == '0') // FoxPro's hidden null flags
            continue;

        ForeignColumn column;
        column.name = decodeText(rawName).toString().trimmed();
        column.size = field.length;
        switch (field.kind) {
        case 'N':
            // Nine digits at most, 999999999, fit a 32-bit number. field() makes the same test to
            // choose between Integer and Number, so the two must be changed together.
            column.type = field.decimals == 0 && field.length < 10 ? ForeignType::Long : ForeignType::Double;
            break;
        case 'F':
        case 'B':
            // Outside Visual FoxPro a 'B' field holds the number of a memo block, as field() reads
            // it.
            column.type = (field.kind == 'B' && !visualFoxPro_) ? ForeignType::Memo : ForeignType::Double;
            break;
        case 'D':
        case 'T':
            column.type = ForeignType::Date;
            break;
        case 'L':
            column.type = ForeignType::Boolean;
            break;
        case 'M':
            column.type = ForeignType::Memo;
            break;
        case 'G':
        case 'P':
            column.type = ForeignType::LongBinary;
            break;
        case 'I':
            column.type = ForeignType::Long;
            break;
        case 'Y':
            column.type = ForeignType::Currency;
            break;
        default:
            column.type = ForeignType::Text;
            break;
        }
        // The two lists grow together, so one column number is the index into both.
        columns_.push_back(column);
        layout_.push_back(field);
    }
    // With this check each field lies inside its record, and field() can read from the row without
    // comparing against its end.
    if (offset > recordLength_) {
        file_.close();
        return fail(QStringLiteral("Die Felder der Tabelle %1 passen nicht in ihre Zeilen.").arg(path));
    }
    // The header's count may be stale after a crash; the file's length bounds it.
    rowCount_ = std::max<qint64>(0, std::min(recordCount, (size - headerLength_) / recordLength_));
    // Whole records only, so a row is never split between two blocks: records of 100 bytes give
    // 65536 / 100 = 655 records and a block of 65500 bytes.
    block_.resize(std::max<qint64>(1, kBlockBytes / recordLength_) * recordLength_);

    const bool hasMemo = std::any_of(layout_.begin(), layout_.end(), [](const FieldLayout& fl) {
        return fl.kind == 'M' || fl.kind == 'G' || fl.kind == 'P' || fl.kind == 'B';
    });
    if (hasMemo) {
        const QFileInfo info(path);
        // An .fpt file is preferred; a .dbt file is looked for only when there is none.
        QString memoPath = findMemoFile(info, "fpt");
        memoIsFpt_ = !memoPath.isEmpty();
        if (!memoIsFpt_)
            memoPath = findMemoFile(info, "dbt");
        // A missing memo file leaves the memo columns Null rather than losing the rows.
        if (!memoPath.isEmpty()) {
            memoFile_.setFileName(memoPath);
            if (memoFile_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                memoSize_ = memoFile_.size();
        }
        // A memo file shorter than its 512-byte head keeps the default block size. Its block count
        // is then 0, and memoField() gives Null for every block.
        const QByteArray memoHead = memoSize_ >= 512 ? memoFile_.read(512) : QByteArray();
        if (memoHead.size() == 512) {
            if (memoIsFpt_) {
                // The two memo formats differ in byte order: FoxPro keeps the block size high byte
                // first, dBase IV low byte first.
                memoBlockSize_ = be16(memoHead.constData() + 6);
            } else {
                // Version 0x83 means dBase III memos, whose blocks are 512 bytes whatever the head
                // contains.
                dbase4Memo_ = version != 0x83;
                memoBlockSize_ = dbase4Memo_ ? le16(memoHead.constData() + 20) : 512;
            }
            // memoField() divides by the block size, so a 0 from the file must not remain.
            if (memoBlockSize_ <= 0)
                memoBlockSize_ = 512;
        }
    }
    return true;
}

// Replaces the content of memo_, and with it the bytes an earlier field's view pointed to. A read
// that ends early cuts memo_ to the bytes that came.
bool DbfTable::readMemo(qint64 at, qint64 length) {
    memo_.resize(length);
    if (!memoFile_.seek(at))
        return false;
    const qint64 got = memoFile_.read(memo_.data(), length);
    memo_.resize(std::max<qint64>(got, 0));
    return got == length;
}

// Looks at the first eight bytes of the block to learn its form, then reads the content over them.
// The result is a view of memo_ or text_ and ends with the next field().
DbfTable::Field DbfTable::memoField(qint64 block, bool text) {
    // Block 0 holds the memo file's own head, so a 0 in the row means that it has no memo.
    if (block <= 0 || memoSize_ == 0)
        return {};
    // A block number from the file is outside data: compare it with the file's block
    // count before multiplying, so a huge number cannot overflow into a wrong offset.
    if (block >= memoSize_ / memoBlockSize_)
        return {};
    // Block 3 of 512 bytes starts at byte 1536.
    const qint64 start = block * memoBlockSize_;
    const qint64 left = memoSize_ - start;
    if (!readMemo(start, std::min<qint64>(8, left)))
        return {};
    const char* p = memo_.constData();
    if (memoIsFpt_) {
        if (left < 8)
            return {};
        // The head holds the kind in its first four bytes and the length in the next four. A
        // length that points past the end of the file is cut to what is left.
        const qint64 length = std::min<qint64>(be32(p + 4), left - 8);
        // A memo not marked as text comes back as raw bytes even in a text column. Both values are
        // taken from the head before the next read overwrites it.
        text = text && be32(p) == 1;
        readMemo(start + 8, length);
    } else if (left >= 8 && static_cast<unsigned char>(p[0]) == 0xFF &&
               static_cast<unsigned char>(p[1]) == 0xFF && p[2] == 0x08 && p[3] == 0x00) {
        // dBase IV block: the length counts the eight bytes of the block head.
        const qint64 length = std::clamp<qint64>(static_cast<qint64>(le32(p + 4)) - 8, 0, left - 8);
        // A stored length of 20 reads 12 bytes, one below 8 reads none. The test for left >= 8
        // keeps the bounds of the clamp in order.
        readMemo(start + 8, length);
    } else {
        // dBase III: the text runs to the end mark, read a piece at a time.
        qint64 have = 0;
        // There is no head in this form, so reading starts again at the first byte of the block.
        // have counts the bytes already searched; the end of the file also ends the text.
        for (;;) {
            const qint64 piece = std::min<qint64>(4096, left - have);
            if (piece <= 0)
                break;
            memo_.resize(have + piece);
            const qint64 got = memoFile_.seek(start + have) ? memoFile_.read(memo_.data() + have, piece) : -1;
            if (got <= 0) {
                memo_.resize(have);
                break;
            }
            // Only the new piece is searched, since the earlier ones held no mark.
            const void* end = std::memchr(memo_.constData() + have, 0x1A, static_cast<size_t>(got));
            if (end) {
                memo_.resize(static_cast<const char*>(end) - memo_.constData());
                break;
            }
            have += got;
            memo_.resize(have);
        }
    }
    Field f;
    QByteArrayView bytes(memo_.constData(), memo_.size());
    if (!text) {
        f.kind = Field::Bytes;
        f.bytes = bytes;
        return f;
    }
    // Texts read by their length can still carry end marks or zero bytes behind them.
    while (!bytes.isEmpty() && (bytes.back() == 0x1A || bytes.back() == '\0'))
        bytes.chop(1);
    f.kind = Field::Text;
    f.text = decodeText(bytes);
    return f;
}

// The buffer grows to the longest text met and is then reused, so a long table needs few
// allocations. Each call overwrites the text of the one before.
QStringView DbfTable::decodeText(QByteArrayView bytes) {
    if (!byteTable_.empty()) {
        // A single-byte code page: one table lookup per byte.
        const qsizetype n = bytes.size();
        if (text_.size() < size_t(n))
            text_.resize(size_t(n));
        QChar* d = text_.data();
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        qsizetype i = 0;
        // Where the code page keeps ASCII as it is, eight ASCII bytes are just widened.
        for (quint64 word; i + 8 <= n; i += 8) {
            // Copied because the bytes may start at any address. One byte with its high bit set
            // sends all eight through the table.
            std::memcpy(&word, p + i, 8);
            if (asciiKept_ && !(word & 0x8080808080808080ull))
                for (int k = 0; k < 8; ++k)
                    d[i + k] = QChar(char16_t(p[i + k]));
            else
                for (int k = 0; k < 8; ++k)
                    d[i + k] = byteTable_[p[i + k]];
        }
        for (; i < n; ++i)
            d[i] = byteTable_[p[i]];
        return QStringView(text_.data(), n);
    }
    // The required space is an upper bound; the real length comes from where the converter stopped
    // writing.
    const qsizetype space = decoder_.requiredSpace(bytes.size());
    if (text_.size() < size_t(space))
        text_.resize(size_t(space));
    const QChar* end = decoder_.appendToBuffer(text_.data(), bytes);
    return QStringView(text_.data(), end - text_.data());
}

// Marks the block as empty, so the next nextRow() reads the file again. Until then there is no row
// and field() gives Null. error_ is left as it is.
void DbfTable::rewind() {
    next_ = 0;
    blockFirst_ = blockRecords_ = 0;
    row_ = nullptr;
    ended_ = false;
}

bool DbfTable::nextRow() {
    while (!ended_ && next_ < rowCount_) {
        // The file is read only when the next record lies outside the block; with 655 records to a
        // block, record 655 is the first to need another read.
        if (next_ < blockFirst_ || next_ >= blockFirst_ + blockRecords_) {
            // The last block is usually shorter, as it stops at the last counted record.
            const qint64 records = std::min<qint64>(block_.size() / recordLength_, rowCount_ - next_);
            const qint64 got = file_.seek(headerLength_ + next_ * recordLength_)
                                   ? file_.read(block_.data(), records * recordLength_)
                                   : -1;
            // The rows were counted from the file's length at its opening: fewer bytes now
            // mean the file was changed or cut meanwhile.
            if (got != records * recordLength_) {
                fail(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(path_));
                break;
            }
            blockFirst_ = next_;
            blockRecords_ = records;
        }
        const char* rec = block_.constData() + (next_ - blockFirst_) * recordLength_;
        ++next_;
        // The first byte of a record is its deletion mark. The end-of-file mark in the same place
        // ends the table even if the header counted more records.
        if (rec[0] == '*')
            continue;
        if (rec[0] == 0x1A)
            break;
        // Points into block_, so the row and the views of its bytes hold only until nextRow()
        // moves on.
        row_ = rec;
        return true;
    }
    // Stays set until rewind(), so that calls after the end or after a failed read do not try the
    // file again.
    ended_ = true;
    row_ = nullptr;
    return false;
}

// Goes through the whole file once, as deleted rows can only be told by their marks. If a read
// fails, the count so far is returned and the error text stays.
qint64 DbfTable::liveRowCount() {
    rewind();
    qint64 n = 0;
    while (nextRow())
        ++n;
    rewind();
    return n;
}

// f starts as Null, so each early return below means a missing or unreadable value.
DbfTable::Field DbfTable::field(int column) {
    Field f;
    if (!row_ || column < 0 || column >= int(layout_.size()))
        return f;
    const FieldLayout& field = layout_[size_t(column)];
    const char* p = row_ + field.offset;
    const QByteArrayView raw(p, field.length);
    switch (field.kind) {
    case 'N':
    case 'F': {
        const QByteArrayView t = trimmedSpaces(raw);
        bool ok = false;
        if (field.decimals == 0 && field.length < 10 && field.kind == 'N') {
            // The quick parse takes the usual case; other texts get Qt's parse, and a blank field
            // fails both and becomes Null.
            const auto quick = plainInteger(t);
            f.integer = quick ? *quick : t.toLongLong(&ok);
            f.kind = quick || ok ? Field::Integer : Field::Null;
            return f;
        }
        if (const auto quick = plainDecimal(t)) {
            f.kind = Field::Number;
            f.number = *quick;
            return f;
        }
        f.number = t.toDouble(&ok);
        // Some numbers are written with a decimal comma: "12,5" is tried a second time as "12.5".
        if (!ok && t.contains(','))
            f.number = t.toByteArray().replace(',', '.').toDouble(&ok);
        f.kind = ok ? Field::Number : Field::Null;
        return f;
    }
    case 'D': {
        // yyyyMMdd; blanks or anything else is no date.
        int ymd[3] = {0, 0, 0};
        const int widths[3] = {4, 2, 2};
        if (field.length < 8)
            return f;
        const char* q = p;
        for (int part = 0; part < 3; ++part)
            for (int k = 0; k < widths[part]; ++k, ++q) {
                if (*q < '0' || *q > '9')
                    return f;
                ymd[part] = ymd[part] * 10 + (*q - '0');
            }
        // Eight digits can still be no date: 20230230 has its digits in order but gives Null.
        f.date = QDate(ymd[0], ymd[1], ymd[2]);
        f.kind = f.date.isValid() ? Field::Date : Field::Null;
        return f;
    }
    case 'T': {
        if (field.length < 8)
            return f;
        // The first four bytes are the Julian day, the next four the milliseconds since midnight:
        // 2451545 and 3600000 give 1 January 2000, 01:00.
        const qint64 julian = static_cast<qint32>(le32(p));
        const qint64 msecs = static_cast<qint32>(le32(p + 4));
        if (julian <= 0)
            return f;
        f.kind = Field::DateTime;
        f.date = QDate::fromJulianDay(julian);
        f.time = QTime(0, 0).addMSecs(static_cast<int>(msecs));
        return f;
    }
    case 'L':
        // A blank or '?' stands for a value not entered and stays Null, which is not the same as
        // false.
        switch (raw.isEmpty() ? '?' : raw.at(0)) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            f.kind = Field::Logical;
            f.logical = true;
            return f;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            f.kind = Field::Logical;
            return f;
        default:
            return f;
        }
    case 'I':
        if (field.length >= 4) {
            // A kind of its own, so that toVariant() gives a 32-bit value here and a 64-bit one
            // for the numbers written as digits.
            f.kind = Field::Int32;
            f.integer = static_cast<qint32>(le32(p));
        }
        return f;
    case 'Y': {
        if (field.length < 8)
            return f;
        qint64 v;
        // Copied rather than read in place, since a field can start at any offset of the record.
        std::memcpy(&v, p, 8);
        f.kind = Field::Number;
        // The amount is stored as a whole number of ten-thousandths: 123400 is 12.34.
        f.number = qFromLittleEndian(v) / 10000.0;
        return f;
    }
    case 'B':
        if (visualFoxPro_) {
            if (field.length < 8)
                return f;
            f.kind = Field::Number;
            std::memcpy(&f.number, p, 8);
            return f;
        }
        [[fallthrough]];
    case 'M':
    case 'G':
    case 'P': {
        qint64 block = 0;
        // A field of four bytes holds the block number in binary, a wider one as digits. Blanks
        // are no number and become block 0, which is Null.
        if (field.length == 4) {
            block = le32(p);
        } else {
            bool ok = false;
            block = raw.trimmed().toLongLong(&ok);
            if (!ok)
                block = 0;
        }
        // 'M' and 'B' ask for text; 'G' and 'P' hold objects and pictures, whose bytes must not be
        // decoded.
        return memoField(block, field.kind == 'M' || field.kind == 'B');
    }
    default: {
        // Character fields and kinds of their own: the text without its trailing blanks.
        const QByteArrayView t = trimmedRight(raw);
        // A character field of blanks only is Null, unlike an empty memo, which memoField()
        // returns as an empty text.
        if (!t.isEmpty()) {
            f.kind = Field::Text;
            f.text = decodeText(t);
        }
        return f;
    }
    }
}

// Copies texts and bytes out of the shared buffers, so the result stays valid when the next field
// is read.
QVariant DbfTable::Field::toVariant() const {
    switch (kind) {
    case Null:
        return {};
    case Text:
        // An empty memo is an empty text, not Null.
        return text.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(text.toString());
    case Integer:
        return QVariant(qlonglong(integer));
    case Int32:
        return QVariant(qint32(integer));
    case Number:
        return number;
    case Date:
        return date;
    case DateTime:
        return QDateTime(date, time);
    case Logical:
        return logical;
    case Bytes:
        return bytes.toByteArray();
    }
    return {};
}

std::optional<std::vector<QVariantList>> DbfTable::readRows() {
    // A failed opening leaves the file closed and ends here.
    if (!file_.isOpen()) {
        fail(QStringLiteral("Keine Tabelle geöffnet."));
        return std::nullopt;
    }
    std::vector<QVariantList> rows;
    // The count includes deleted rows, so the space is enough without growing.
    rows.reserve(static_cast<size_t>(rowCount_));
    // Cleared first, because the test after the loop takes any text in it for a failure of this
    // reading.
    error_.clear();
    rewind();
    while (nextRow()) {
        // Sized once and filled in place rather than grown value by value.
        QVariantList& row = rows.emplace_back(static_cast<qsizetype>(layout_.size()));
        QVariant* out = row.data();
        for (int c = 0; c < int(layout_.size()); ++c)
            *out++ = field(c).toVariant();
    }
    // nextRow() also returns false when a read fails. The rows read so far are then dropped rather
    // than passed off as the whole table.
    if (!error_.isEmpty())
        return std::nullopt;
    return rows;
}

} // namespace plat::db
