#pragma once

#include <QByteArray>
#include <QString>

namespace plat::sys {

// Writes a sequential value file as the old write statement did: one value per line, texts
// in double quotes, #TRUE#/#FALSE#, bare numbers, Windows-1252, CR LF. Everything is kept in
// memory and written at commit() through a temporary file, so a failure leaves the old file.
class SeqFileWriter {
public:
    explicit SeqFileWriter(const QString& path);

    // A text in double quotes; a double quote inside becomes U+201D so the file reads back.
    void writeText(const QString& text);
    // #TRUE# or #FALSE#.
    void writeBool(bool value);
    // A whole number, "-" when negative.
    void writeInt(qint64 value);
    // A single: "." as decimal point, at most 7 significant digits, no point when whole.
    void writeSingle(double value);
    // A line as the print statement writes it: the text as it stands, then CR LF.
    void printLine(const QString& text);

    // Writes the file; false (and errorString()) when it cannot be written.
    bool commit();
    QString errorString() const { return error_; }
    QString path() const { return path_; }
    // The file's bytes as commit() would write them.
    const QByteArray& bytes() const { return data_; }

    // The single format on its own (also used by callers that build lines themselves).
    static QString formatSingle(double value);
    // The quoted text as it would stand in the file (before encoding).
    static QString quoteText(const QString& text);

private:
    void appendLine(const QString& line);

    QString path_;
    QByteArray data_;
    QString error_;
};

} // namespace plat::sys
