#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>

namespace suite::test {

// Writes small dBase tables byte by byte, so the reader meets the layouts that other
// programs write (versions, code page marks, deleted rows, memo files).
struct DbfBuilder {
    struct Field {
        QByteArray name;
        char type;
        int length;
        int decimals = 0;
    };
    unsigned char version = 0x03;
    unsigned char languageDriver = 0x00;
    QList<Field> fields;
    QList<QByteArray> records; // the bytes of each record after its deletion mark
    QList<bool> deleted;

    void addRecord(const QList<QByteArray>& values, bool isDeleted = false) {
        QByteArray rec;
        for (int i = 0; i < fields.size(); ++i) {
            QByteArray v = i < values.size() ? values[i] : QByteArray();
            v = v.left(fields[i].length);
            // Numbers are right-aligned, everything else left-aligned.
            if (fields[i].type == 'N' || fields[i].type == 'F')
                v = QByteArray(fields[i].length - v.size(), ' ') + v;
            else
                v += QByteArray(fields[i].length - v.size(), ' ');
            rec += v;
        }
        records << rec;
        deleted << isDeleted;
    }

    QByteArray bytes() const {
        int recordLength = 1;
        for (const auto& f : fields)
            recordLength += f.length;
        const int headerLength = 32 + 32 * fields.size() + 1;
        QByteArray h(32, '\0');
        h[0] = static_cast<char>(version);
        h[1] = 126, h[2] = 3, h[3] = 14;
        qToLittleEndian<quint32>(records.size(), h.data() + 4);
        qToLittleEndian<quint16>(headerLength, h.data() + 8);
        qToLittleEndian<quint16>(recordLength, h.data() + 10);
        h[29] = static_cast<char>(languageDriver);
        for (const auto& f : fields) {
            QByteArray d(32, '\0');
            for (int i = 0; i < f.name.size() && i < 10; ++i)
                d[i] = f.name[i];
            d[11] = f.type;
            d[16] = static_cast<char>(f.length);
            d[17] = static_cast<char>(f.decimals);
            h += d;
        }
        h += '\r';
        for (int r = 0; r < records.size(); ++r)
            h += (deleted[r] ? '*' : ' ') + records[r];
        h += '\x1a';
        return h;
    }

    bool write(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes()) >= 0;
    }
};

// Memo file images: dBase III (.dbt, 512-byte blocks ending in 0x1A), dBase IV (.dbt with
// block heads) and FoxPro (.fpt, big-endian heads, 64-byte blocks after the 512-byte head, so
// short memos sit in blocks 8, 9, ...). Each memo takes one block; dBase memos start at block 1.
inline QByteArray dbase3Memo(const QList<QByteArray>& memos) {
    QByteArray m(512, '\0');
    qToLittleEndian<quint32>(memos.size() + 1, m.data());
    for (const auto& text : memos) {
        QByteArray block = text + "\x1a\x1a";
        block += QByteArray(512 - block.size(), '\0');
        m += block;
    }
    return m;
}

inline QByteArray dbase4Memo(const QList<QByteArray>& memos) {
    const int blockSize = 512;
    QByteArray m(blockSize, '\0');
    qToLittleEndian<quint16>(blockSize, m.data() + 20);
    for (const auto& text : memos) {
        QByteArray block("\xff\xff\x08\x00", 4);
        QByteArray len(4, '\0');
        qToLittleEndian<quint32>(text.size() + 8, len.data());
        block += len + text;
        block += QByteArray(blockSize - block.size(), '\0');
        m += block;
    }
    return m;
}

inline QByteArray foxProMemo(const QList<QByteArray>& memos, int blockSize = 64) {
    QByteArray m(512, '\0');
    qToBigEndian<quint16>(blockSize, m.data() + 6);
    // The 512-byte head fills the first blocks; memos start at the next block.
    for (const auto& text : memos) {
        QByteArray block(8, '\0');
        qToBigEndian<quint32>(1, block.data());
        qToBigEndian<quint32>(text.size(), block.data() + 4);
        block += text;
        const int pad = (blockSize - block.size() % blockSize) % blockSize;
        m += block + QByteArray(pad, '\0');
    }
    return m;
}

} // namespace suite::test
