#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plat::sys {

// Reads a sequential value file as the old input statement did: values one by one as texts
// (quotes removed, quoted texts across line breaks, unquoted values to the first comma or the
// end of the line, leading blanks skipped, #TRUE#/#FALSE# as "True"/"False").
class SeqFileReader {
public:
    SeqFileReader() = default;
    // Reads text already in memory (Windows-1252 bytes).
    explicit SeqFileReader(const QByteArray& bytes);

    // Loads the whole file; false when it cannot be opened or read.
    bool open(const QString& path);
    // Next value into out; false at the end of the file (out is then emptied).
    bool readValue(QString& out);
    // The rest of the current line without its line end; false at the end of the file.
    bool readLine(QString& out);
    // True when nothing more can be read.
    bool atEnd() const { return pos_ >= data_.size(); }
    QString errorString() const { return error_; }

    // Every value of a file; false when the file cannot be read.
    static bool readAll(const QString& path, QStringList& values);
    // The first value of a file (the password file); false when the file cannot be read.
    // An empty file gives true and "".
    static bool readFirstValue(const QString& path, QString& value);

private:
    QByteArray data_;
    qsizetype pos_ = 0;
    QString error_;
};

} // namespace plat::sys
