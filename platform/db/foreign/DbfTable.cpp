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
    while (!bytes.isEmpty() && (bytes.back() == ' ' || bytes.back() == '\0'))
        bytes.chop(1);
    return bytes;
}

// A number as dBase writes it ("-123.45"): up to 15 digits are exact in a double, and one
// division by an exact power of ten rounds as a full parse does. Anything else: nullopt.
std::optional<double> plainDecimal(QByteArrayView t) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qsizetype i = 0;
    const bool negative = !t.isEmpty() && t.front() == '-';
    if (!t.isEmpty() && (t.front() == '-' || t.front() == '+'))
        ++i;
    qint64 mantissa = 0;
    int digits = 0, decimals = -1;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + (c - '0');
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

// Memo file next to the table, whatever the case of its extension.
QString findMemoFile(const QFileInfo& table, const QString& ext) {
    const QString name = table.completeBaseName() + "." + ext;
    const QString path = plat::sys::Folders::findCaseInsensitive(table.absolutePath(), name);
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace

bool DbfTable::fail(const QString& text) {
    error_ = text;
    return false;
}

void DbfTable::makeByteTable() {
    byteTable_.clear();
    if (!decoder_.isValid()) {
        byteTable_.resize(256);
        for (int b = 0; b < 256; ++b)
            byteTable_[b] = QChar(b);
        return;
    }
    // The multi-byte code pages keep their converter.
    if (codePage_ == 932 || codePage_ == 936 || codePage_ == 949 || codePage_ == 950)
        return;
    byteTable_.resize(256);
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const QString one = decoder_.decode(QByteArrayView(&c, 1));
        byteTable_[b] = one.size() == 1 ? one.front() : QChar(QChar::ReplacementCharacter);
    }
}

bool DbfTable::open(const QString& path) {
    path_ = path;
    columns_.clear();
    layout_.clear();
    memo_.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(path));
    file_ = f.readAll();
    if (file_.size() < 33)
        return fail(QStringLiteral("Die Datei %1 ist keine dBase-Tabelle.").arg(path));

    const char* h = file_.constData();
    const unsigned char version = static_cast<unsigned char>(h[0]);
    visualFoxPro_ = version == 0x30 || version == 0x31 || version == 0x32;
    recordCount_ = le32(h + 4);
    headerLength_ = le16(h + 8);
    recordLength_ = le16(h + 10);
    codePage_ = CodePage::fromLanguageDriver(static_cast<unsigned char>(h[29]));
    decoder_ = CodePage::decoder(codePage_);
    makeByteTable();
    if (headerLength_ < 33 || headerLength_ > file_.size() || recordLength_ < 1)
        return fail(QStringLiteral("Der Kopf der Tabelle %1 ist beschädigt.").arg(path));

    int offset = 1; // the deletion mark comes first
    for (int pos = 32; pos + 32 <= headerLength_ && h[pos] != 0x0D; pos += 32) {
        const char* d = h + pos;
        QByteArray rawName(d, static_cast<int>(strnlen(d, 11)));
        FieldLayout field;
        field.kind = static_cast<char>(std::toupper(static_cast<unsigned char>(d[11])));
        field.offset = offset;
        field.length = static_cast<unsigned char>(d[16]);
        field.decimals = static_cast<unsigned char>(d[17]);
        // Long character fields keep the high byte of their length in the decimals byte.
        if (field.kind == 'C' && !visualFoxPro_ && field.decimals > 0)
            field.length += field.decimals * 256, field.decimals = 0;
        offset += field.length;
        if (field.kind == '0') // FoxPro's hidden null flags
            continue;

        ForeignColumn column;
        column.name = decodeText(rawName).trimmed();
        column.size = field.length;
        switch (field.kind) {
        case 'N':
            column.type = field.decimals == 0 && field.length < 10 ? ForeignType::Long : ForeignType::Double;
            break;
        case 'F':
        case 'B':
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
        columns_.push_back(column);
        layout_.push_back(field);
    }
    if (offset > recordLength_)
        return fail(QStringLiteral("Die Felder der Tabelle %1 passen nicht in ihre Zeilen.").arg(path));

    const bool hasMemo = std::any_of(layout_.begin(), layout_.end(), [](const FieldLayout& fl) {
        return fl.kind == 'M' || fl.kind == 'G' || fl.kind == 'P' || fl.kind == 'B';
    });
    if (hasMemo) {
        const QFileInfo info(path);
        QString memoPath = findMemoFile(info, "fpt");
        memoIsFpt_ = !memoPath.isEmpty();
        if (!memoIsFpt_)
            memoPath = findMemoFile(info, "dbt");
        QFile mf(memoPath);
        // A missing memo file leaves the memo columns Null rather than losing the rows.
        if (!memoPath.isEmpty() && mf.open(QIODevice::ReadOnly))
            memo_ = mf.readAll();
        if (memo_.size() >= 512) {
            if (memoIsFpt_) {
                memoBlockSize_ = be16(memo_.constData() + 6);
            } else {
                dbase4Memo_ = version != 0x83;
                memoBlockSize_ = dbase4Memo_ ? le16(memo_.constData() + 20) : 512;
            }
            if (memoBlockSize_ <= 0)
                memoBlockSize_ = 512;
        }
    }
    return true;
}

QVariant DbfTable::memoValue(qint64 block, bool text) const {
    if (block <= 0 || memo_.isEmpty())
        return {};
    // A block number from the file is outside data: compare it with the file's block
    // count before multiplying, so a huge number cannot overflow into a wrong offset.
    if (block >= memo_.size() / memoBlockSize_)
        return {};
    const qint64 start = block * memoBlockSize_;
    const char* p = memo_.constData() + start;
    const qint64 left = memo_.size() - start;
    QByteArrayView bytes;
    if (memoIsFpt_) {
        if (left < 8)
            return {};
        const qint64 length = std::min<qint64>(be32(p + 4), left - 8);
        text = text && be32(p) == 1;
        bytes = QByteArrayView(p + 8, length);
    } else if (left >= 8 && static_cast<unsigned char>(p[0]) == 0xFF &&
               static_cast<unsigned char>(p[1]) == 0xFF && p[2] == 0x08 && p[3] == 0x00) {
        // dBase IV block: the length counts the eight bytes of the block head.
        const qint64 length = std::clamp<qint64>(static_cast<qint64>(le32(p + 4)) - 8, 0, left - 8);
        bytes = QByteArrayView(p + 8, length);
    } else {
        // dBase III: the text runs to the end mark.
        const void* end = std::memchr(p, 0x1A, static_cast<size_t>(left));
        const qint64 length = end ? static_cast<const char*>(end) - p : left;
        bytes = QByteArrayView(p, length);
    }
    if (!text)
        return bytes.toByteArray();
    while (!bytes.isEmpty() && (bytes.back() == 0x1A || bytes.back() == '\0'))
        bytes.chop(1);
    return decodeText(bytes);
}

QString DbfTable::decodeText(QByteArrayView bytes) const {
    if (!byteTable_.empty()) {
        // A single-byte code page: one table lookup per byte.
        QString out(bytes.size(), Qt::Uninitialized);
        QChar* d = out.data();
        for (const char c : bytes)
            *d++ = byteTable_[static_cast<unsigned char>(c)];
        return out;
    }
    return decoder_.isValid() ? QString(decoder_.decode(bytes)) : QString::fromLatin1(bytes);
}

QVariant DbfTable::fieldValue(const FieldLayout& field, const char* data) const {
    const char* p = data + field.offset;
    const QByteArrayView raw(p, field.length);
    switch (field.kind) {
    case 'C': {
        const QByteArrayView t = trimmedRight(raw);
        if (t.isEmpty())
            return {};
        return decodeText(t);
    }
    case 'N':
    case 'F': {
        const QByteArrayView t = raw.trimmed();
        bool ok = false;
        if (field.decimals == 0 && field.length < 10 && field.kind == 'N') {
            const qlonglong v = t.toLongLong(&ok);
            return ok ? QVariant(v) : QVariant();
        }
        if (const auto quick = plainDecimal(t))
            return *quick;
        double v = t.toDouble(&ok);
        if (!ok && t.contains(','))
            v = t.toByteArray().replace(',', '.').toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case 'D': {
        // yyyyMMdd; blanks or anything else is no date.
        int ymd[3] = {0, 0, 0};
        const int widths[3] = {4, 2, 2};
        if (field.length < 8)
            return {};
        const char* q = p;
        for (int part = 0; part < 3; ++part)
            for (int k = 0; k < widths[part]; ++k, ++q) {
                if (*q < '0' || *q > '9')
                    return {};
                ymd[part] = ymd[part] * 10 + (*q - '0');
            }
        const QDate d(ymd[0], ymd[1], ymd[2]);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case 'T': {
        if (field.length < 8)
            return {};
        const qint64 julian = static_cast<qint32>(le32(p));
        const qint64 msecs = static_cast<qint32>(le32(p + 4));
        if (julian <= 0)
            return {};
        const QDate d = QDate::fromJulianDay(julian);
        return QDateTime(d, QTime(0, 0).addMSecs(static_cast<int>(msecs)));
    }
    case 'L':
        switch (raw.isEmpty() ? '?' : raw.at(0)) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            return true;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            return false;
        default:
            return {};
        }
    case 'I':
        return field.length >= 4 ? QVariant(static_cast<qint32>(le32(p))) : QVariant();
    case 'Y': {
        if (field.length < 8)
            return {};
        qint64 v;
        std::memcpy(&v, p, 8);
        return qFromLittleEndian(v) / 10000.0;
    }
    case 'B':
        if (visualFoxPro_) {
            if (field.length < 8)
                return {};
            double v;
            std::memcpy(&v, p, 8);
            return v;
        }
        [[fallthrough]];
    case 'M':
    case 'G':
    case 'P': {
        qint64 block = 0;
        if (field.length == 4) {
            block = le32(p);
        } else {
            bool ok = false;
            block = raw.trimmed().toLongLong(&ok);
            if (!ok)
                block = 0;
        }
        return memoValue(block, field.kind == 'M' || field.kind == 'B');
    }
    default: {
        const QByteArrayView t = trimmedRight(raw);
        return t.isEmpty() ? QVariant() : QVariant(decodeText(t));
    }
    }
}

std::optional<std::vector<QVariantList>> DbfTable::readRows() {
    if (layout_.empty() && columns_.empty() && file_.isEmpty()) {
        fail(QStringLiteral("Keine Tabelle geöffnet."));
        return std::nullopt;
    }
    std::vector<QVariantList> rows;
    // The header's count may be stale after a crash; the file's length bounds it.
    const qint64 fit = (file_.size() - headerLength_) / recordLength_;
    const qint64 count = std::min(recordCount_, fit);
    rows.reserve(static_cast<size_t>(std::max<qint64>(count, 0)));
    for (qint64 r = 0; r < count; ++r) {
        const char* rec = file_.constData() + headerLength_ + r * recordLength_;
        if (rec[0] == '*')
            continue;
        if (rec[0] == 0x1A)
            break;
        // Sized once and filled in place rather than grown value by value.
        QVariantList& row = rows.emplace_back(static_cast<qsizetype>(layout_.size()));
        QVariant* out = row.data();
        for (const auto& field : layout_)
            *out++ = fieldValue(field, rec);
    }
    return rows;
}

} // namespace plat::db
