/*
 * Cuts values or lines out of a file held whole in memory. open() fills the buffer, and
 * readValue() and readLine() both move the same position, so they can be mixed and each goes on
 * where the other stopped. The cutting is done on bytes, and a piece is decoded from Windows-1252
 * just before it is handed out. The static helpers each use a reader of their own.
 */
#include "SeqFileReader.h"

#include "platform/system/Folders.h"
#include "platform/system/Texts.h"

#include <QFile>

namespace plat::sys {

namespace {
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
} // namespace

SeqFileReader::SeqFileReader(const QByteArray& bytes) : data_(bytes) {}

bool SeqFileReader::open(const QString& path) {
    QFile f(Folders::normalize(path));
    // Emptied before the file is tried, so after a failed open the reader stands at its end
    // instead of giving the former file's values.
    data_.clear();
    pos_ = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        error_ = f.errorString();
        return false;
    }
    data_ = f.readAll();
    // readAll() returns what it got even when reading breaks off; without this check a cut file
    // would pass as a whole one.
    if (f.error() != QFileDevice::NoError) {
        error_ = f.errorString();
        data_.clear();
        return false;
    }
    error_.clear();
    return true;
}

bool SeqFileReader::readValue(QString& out) {
    out.clear();
    // A single line end at the very end closes the last value; nothing more to read.
    while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t'))
        ++pos_;
    // A comma at the very end starts no further value: "a," gives just "a".
    if (atEnd())
        return false;
    QByteArray raw;
    if (data_[pos_] == '"') {
        // A doubled quote is no escape: "a""b" gives a, and the rest up to the delimiter is
        // dropped. Without a closing quote the value runs to the end of the file.
        const qsizetype close = data_.indexOf('"', pos_ + 1);
        const qsizetype end = close < 0 ? data_.size() : close;
        raw = data_.mid(pos_ + 1, end - pos_ - 1);
        pos_ = close < 0 ? data_.size() : close + 1;
        // Whatever follows the closing quote up to the delimiter is dropped.
        while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_]))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_]))
            ++pos_;
        raw = data_.mid(start, pos_ - start);
        while (raw.endsWith(' ') || raw.endsWith('\t'))
            raw.chop(1);
        // Only unquoted marks are translated; "#TRUE#" in quotes stays that text. #NULL# becomes
        // an empty value.
        if (raw == "#TRUE#")
            raw = "True";
        else if (raw == "#FALSE#")
            raw = "False";
        else if (raw == "#NULL#")
            raw.clear();
    }
    // Consume the delimiter: a comma, or one line end (CR LF, CR or LF).
    if (pos_ < data_.size()) {
        // Exactly one delimiter is taken, so a,,b gives "a", "" and "b", and a blank line counts
        // as one empty value.
        if (data_[pos_] == ',') {
            ++pos_;
        } else if (data_[pos_] == '\r') {
            ++pos_;
            if (pos_ < data_.size() && data_[pos_] == '\n')
                ++pos_;
        } else if (data_[pos_] == '\n') {
            ++pos_;
        }
    }
    out = Texts::fromWindows1252(raw);
    return true;
}

bool SeqFileReader::readLine(QString& out) {
    out.clear();
    if (atEnd())
        return false;
    const qsizetype start = pos_;
    while (pos_ < data_.size() && !isLineEnd(data_[pos_]))
        ++pos_;
    out = Texts::fromWindows1252(data_.mid(start, pos_ - start));
    if (pos_ < data_.size() && data_[pos_] == '\r')
        ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n')
        ++pos_;
    return true;
}

bool SeqFileReader::readAll(const QString& path, QStringList& values) {
    values.clear();
    SeqFileReader r;
    if (!r.open(path))
        return false;
    QString v;
    while (r.readValue(v))
        values << v;
    return true;
}

bool SeqFileReader::readFirstValue(const QString& path, QString& value) {
    value.clear();
    SeqFileReader r;
    if (!r.open(path))
        return false;
    // The result may be ignored: on an empty file readValue() leaves value empty.
    r.readValue(value);
    return true;
}

} // namespace plat::sys
