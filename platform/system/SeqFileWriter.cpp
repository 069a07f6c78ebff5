/*
 * Collects lines in memory as Windows-1252 bytes and hands them to AtomicFile in one go. The write
 * methods and printLine() differ in how they format a value; all end in appendLine(), which
 * encodes it and ends the line. Nothing reaches the disk before commit(), and no method empties
 * the buffer, so a later commit() passes the earlier lines again together with the new ones.
 */
#include "SeqFileWriter.h"

#include "platform/system/AtomicFile.h"
#include "platform/system/Folders.h"
#include "platform/system/Texts.h"

#include <cmath>

namespace plat::sys {

SeqFileWriter::SeqFileWriter(const QString& path) : path_(Folders::normalize(path)) {}

QString SeqFileWriter::quoteText(const QString& text) {
    QString t = text;
    // A plain quote would end the value early when read back; the closing typographic quote
    // keeps the text readable and exists in Windows-1252.
    t.replace(QLatin1Char('"'), QChar(0x201D));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString SeqFileWriter::formatSingle(double value) {
    // NaN and infinity have no numeric form in the file, so they become 0.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const float f = static_cast<float>(value);
    // Narrowing to float first gives the digits a single really holds; seven of them hide its
    // noise: 0.1 gives "0.1", and in the end ".1".
    QString s = QString::number(static_cast<double>(f), 'g', 7);
    if (s.contains(QLatin1Char('e'))) {
        // 1.234568e+07 -> 1.234568E+07, exponents with at least two digits.
        const qsizetype e = s.indexOf(QLatin1Char('e'));
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        // The sign is set aside so that zeros are stripped or added on the bare exponent: 0.00001
        // comes as "1e-05" and leaves as "1E-05".
        const QChar sign = exp.front() == '-' ? QLatin1Char('-') : QLatin1Char('+');
        if (exp.front() == '-' || exp.front() == '+')
            exp.remove(0, 1);
        while (exp.size() > 2 && exp.startsWith(QLatin1Char('0')))
            exp.remove(0, 1);
        if (exp.size() < 2)
            exp.prepend(QLatin1Char('0'));
        return mant + QLatin1Char('E') + sign + exp;
    }
    // The old run-time drops the zero before the point: .5, -.25
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    // Negative zero prints as "-0", which has no point and so passes the two tests above.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

void SeqFileWriter::appendLine(const QString& line) {
    data_ += Texts::toWindows1252(line) + "\r\n";
}

void SeqFileWriter::writeText(const QString& text) {
    appendLine(quoteText(text));
}

void SeqFileWriter::writeBool(bool value) {
    appendLine(value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"));
}

void SeqFileWriter::writeInt(qint64 value) {
    appendLine(QString::number(value));
}

void SeqFileWriter::writeSingle(double value) {
    appendLine(formatSingle(value));
}

void SeqFileWriter::printLine(const QString& text) {
    // Nothing is quoted here, so readValue() of SeqFileReader would split such a line at its
    // commas.
    appendLine(text);
}

bool SeqFileWriter::commit() {
    return AtomicFile::writeAll(path_, data_, &error_);
}

} // namespace plat::sys
