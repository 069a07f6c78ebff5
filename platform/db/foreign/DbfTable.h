#pragma once

#include "platform/db/foreign/ForeignColumn.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <QTime>
#include <optional>

namespace plat::db {

// One dBase III/IV or FoxPro table (.dbf) with its memo file (.dbt or .fpt). Text is
// decoded with the code page that the header names; deleted rows are skipped.
//
// Rows come one at a time from blocks of the file, so a table of any size needs the memory
// of one block:
//
//   DbfTable t;
//   if (!t.open(path)) report(t.lastError());
//   while (t.nextRow())
//       for (int c = 0; c < int(t.columns().size()); ++c)
//           use(t.field(c)); // a text in it is gone with the next field()
class DbfTable {
public:
    // One field of the current row, typed by its column. Nothing in it is allocated: a text
    // is a view of a buffer the next field() reuses, bytes a view of the row or the memo.
    struct Field {
        enum Kind { Null, Text, Integer, Int32, Number, Date, DateTime, Logical, Bytes };
        Kind kind = Null;
        QStringView text;
        QByteArrayView bytes;
        qint64 integer = 0;
        double number = 0;
        QDate date;
        QTime time; // DateTime
        bool logical = false;

        // As a value a record set takes: a null QVariant for Null.
        QVariant toVariant() const;
    };

    bool open(const QString& path);
    QString lastError() const { return error_; }

    const std::vector<ForeignColumn>& columns() const { return columns_; }
    int codePage() const { return codePage_; }

    // The next row that is not marked deleted, in file order; false after the last one or
    // when the file cannot be read further (lastError() then says so).
    bool nextRow();
    // Back before the first row.
    void rewind();
    Field field(int column);
    // The rows nextRow() gives, counted without decoding a field; the reading starts
    // again from the first row afterwards.
    qint64 liveRowCount();
    // Every row that is not marked deleted, one value per column.
    std::optional<std::vector<QVariantList>> readRows();

private:
    struct FieldLayout {
        char kind = 'C';
        int offset = 0;
        int length = 0;
        int decimals = 0;
    };

    Field memoField(qint64 block, bool text);
    // Text in the table's code page, into the reused text buffer.
    QStringView decodeText(QByteArrayView bytes);
    // For single-byte code pages, the character of every byte, made once per table.
    void makeByteTable();
    bool readMemo(qint64 at, qint64 length);
    bool fail(const QString& text);

    QString path_;
    QString error_;
    QFile file_;
    QFile memoFile_;
    qint64 memoSize_ = 0;
    bool memoIsFpt_ = false;
    bool dbase4Memo_ = false;
    bool visualFoxPro_ = false;
    int memoBlockSize_ = 512;
    int codePage_ = 437;
    QStringDecoder decoder_;
    std::vector<QChar> byteTable_;
    bool asciiKept_ = false; // the table maps every ASCII byte to itself
    int headerLength_ = 0;
    int recordLength_ = 0;
    qint64 rowCount_ = 0; // the header's count, bounded by the file's length
    std::vector<ForeignColumn> columns_;
    std::vector<FieldLayout> layout_;

    // The reading: a block of whole records, the record after the current one, the row.
    QByteArray block_;
    qint64 blockFirst_ = 0;
    qint64 blockRecords_ = 0;
    qint64 next_ = 0;
    const char* row_ = nullptr;
    bool ended_ = false;
    QByteArray memo_;         // the memo of the current field
    std::vector<QChar> text_; // the text of the current field
};

} // namespace plat::db
