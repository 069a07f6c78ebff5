#pragma once

#include "platform/db/foreign/ForeignColumn.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <optional>

namespace plat::db {

// One dBase III/IV or FoxPro table (.dbf) with its memo file (.dbt or .fpt), read whole.
// Text is decoded with the code page that the header names; deleted rows are skipped.
class DbfTable {
public:
    bool open(const QString& path);
    QString lastError() const { return error_; }

    const std::vector<ForeignColumn>& columns() const { return columns_; }
    int codePage() const { return codePage_; }
    // Rows that are not marked deleted, in file order.
    std::optional<std::vector<QVariantList>> readRows();

private:
    struct FieldLayout {
        char kind = 'C';
        int offset = 0;
        int length = 0;
        int decimals = 0;
    };

    QVariant fieldValue(const FieldLayout& field, const char* data) const;
    QVariant memoValue(qint64 block, bool text) const;
    // Text in the table's code page; one decoder serves the whole table.
    QString decodeText(QByteArrayView bytes) const;
    // For single-byte code pages, the character of every byte, made once per table.
    void makeByteTable();
    bool fail(const QString& text);

    QString path_;
    QString error_;
    QByteArray file_;
    QByteArray memo_;
    bool memoIsFpt_ = false;
    bool dbase4Memo_ = false;
    bool visualFoxPro_ = false;
    int memoBlockSize_ = 512;
    int codePage_ = 437;
    mutable QStringDecoder decoder_;
    std::vector<QChar> byteTable_;
    int headerLength_ = 0;
    int recordLength_ = 0;
    qint64 recordCount_ = 0;
    std::vector<ForeignColumn> columns_;
    std::vector<FieldLayout> layout_;
};

} // namespace plat::db
