/*
 * Reads and edits INI files as whole lists of lines. A public call resolves the file name and
 * loads the file afresh; nothing is kept between calls. findSection turns a section name into a
 * range of line indexes, and findKey searches that range alone. Changes are made in the list,
 * which then replaces the file as a whole through save. The indexes hold only until the list
 * changes, so each edit is the last step before saving.
 */
#include "ProfileFile.h"

#include "platform/system/AtomicFile.h"
#include "platform/system/Folders.h"
#include "platform/system/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace plat::sys {

namespace {

// The file as lines, read and written whole; lines we do not touch are written back as read.
struct Lines {
    QStringList lines;
    bool existed = false;
};

// A file that cannot be opened gives an empty list, which the lookups treat like a file without
// the section.
Lines load(const QString& path) {
    Lines l;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return l;
    l.existed = true;
    QString text = Texts::fromWindows1252(f.readAll());
    // CR LF has to be folded before lone CRs: the other way round "a\r\nb" would become "a\n\nb"
    // and gain a blank line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    l.lines = text.split(QLatin1Char('\n'));
    // Splitting "a\n" gives "a" and an empty string. Without dropping that last one, every save
    // would add a blank line at the end.
    if (!l.lines.isEmpty() && l.lines.last().isEmpty())
        l.lines.removeLast();
    return l;
}

bool save(const QString& path, const QStringList& lines) {
    QByteArray data;
    for (const QString& line : lines)
        data += Texts::toWindows1252(line) + "\r\n";
    return AtomicFile::writeAll(path, data);
}

// Section name of a header line, or a null string when the line is no header.
QString headerName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return {};
    // A header without its closing bracket still counts, and text after the bracket is ignored:
    // "[Main" and "[Main] x" both give "Main".
    const qsizetype end = t.indexOf(QLatin1Char(']'));
    return (end < 0 ? t.mid(1) : t.mid(1, end - 1)).trimmed();
}

bool isComment(const QString& line) {
    const QString t = line.trimmed();
    return t.isEmpty() || t.startsWith(QLatin1Char(';'));
}

// Blank lines, comments and headers give a null string. A line without "=" is a key as a whole,
// and valueOf gives "" for it.
QString keyOf(const QString& line) {
    if (isComment(line) || !headerName(line).isNull())
        return {};
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return (eq < 0 ? line : line.left(eq)).trimmed();
}

QString valueOf(const QString& line) {
    // Only the first "=" splits the line, so "a=b=c" has the value "b=c".
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return QStringLiteral("");
    // Trimming comes before the quotes are taken off, so blanks inside quotes survive.
    QString v = line.mid(eq + 1).trimmed();
    // Values in matching quotes lose them, as with the old functions.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

bool hasLineBreak(const QString& s) {
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

// A name that would change the file's structure (a line break, a bracket in a section, "="
// in a key) is refused; a value only loses its line breaks, so it cannot add lines of its own.
bool validNames(const QString& section, const QString& key) {
    // The key is tested trimmed because it is written trimmed: a leading "[" or ";" would make the
    // new line a header or a comment, and findKey would never find it again.
    return !section.trimmed().isEmpty() && !key.trimmed().isEmpty() && !hasLineBreak(section) &&
           !hasLineBreak(key) && !section.contains(QLatin1Char(']')) && !key.contains(QLatin1Char('=')) &&
           !key.trimmed().startsWith(QLatin1Char('[')) && !key.trimmed().startsWith(QLatin1Char(';'));
}

bool same(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// [first, end) of a section's body (the lines after its header), or first = -1 when missing.
std::pair<qsizetype, qsizetype> findSection(const QStringList& lines, const QString& section) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = headerName(lines[i]);
        if (name.isNull() || !same(name, section))
            continue;
        // The body runs to the next header or the end of the file: with headers at 2 and 5 the
        // result is {3, 5}. The first section of a name wins; later ones with the same name are
        // not looked at.
        qsizetype end = i + 1;
        while (end < lines.size() && headerName(lines[end]).isNull())
            ++end;
        return {i + 1, end};
    }
    return {-1, -1};
}

qsizetype findKey(const QStringList& lines, std::pair<qsizetype, qsizetype> body, const QString& key) {
    for (qsizetype i = body.first; i < body.second; ++i) {
        const QString k = keyOf(lines[i]);
        if (!k.isEmpty() && same(k, key))
            return i;
    }
    return -1;
}

} // namespace

QString ProfileFile::resolve(const QString& fileName) {
    const QString name = Folders::normalize(fileName);
    if (QDir::isAbsolutePath(name)) {
        const QFileInfo fi(name);
        return Folders::findCaseInsensitive(fi.path(), fi.fileName());
    }
    // Any relative name, also one with a folder part, is looked up from the Windows folder.
    return Folders::findCaseInsensitive(Folders::windowsDir(), name);
}

QString ProfileFile::getString(const QString& fileName, const QString& section, const QString& key,
                               const QString& def, int bufferSize) {
    const Lines l = load(resolve(fileName));
    QString value = def;
    const auto body = findSection(l.lines, section);
    if (body.first >= 0) {
        const qsizetype at = findKey(l.lines, body, key);
        if (at >= 0)
            value = valueOf(l.lines[at]);
    }
    // The cut applies to the default as well. A bufferSize of 5 leaves at most 4 characters.
    if (bufferSize > 0 && value.size() > bufferSize - 1)
        value.truncate(bufferSize - 1);
    return value;
}

bool ProfileFile::writeString(const QString& fileName, const QString& section, const QString& key,
                              const QString& rawValue) {
    // Checked before the file is touched, so a refused name leaves it as it was.
    if (!validNames(section, key))
        return false;
    QString value = rawValue;
    value.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QString path = resolve(fileName);
    Lines l = load(path);
    auto body = findSection(l.lines, section);
    if (body.first < 0) {
        // A blank line parts the new section from what stands before, unless the file is empty or
        // already ends with one.
        if (!l.lines.isEmpty() && !l.lines.last().trimmed().isEmpty())
            l.lines << QString();
        l.lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']');
        l.lines << key.trimmed() + QLatin1Char('=') + value;
        return save(path, l.lines);
    }
    const qsizetype at = findKey(l.lines, body, key);
    if (at >= 0) {
        // The key keeps the spelling it has in the file, but blanks around "=" go: writing 2 to
        // "COLOR" turns "Color = 1" into "Color=2".
        l.lines[at] = keyOf(l.lines[at]) + QLatin1Char('=') + value;
    } else {
        // New keys go after the section's last entry, before the blank lines that part it.
        qsizetype insertAt = body.second;
        // With keys at 1 and 2, a blank at 3 and the next header at 4, insertAt goes from 4 to 3.
        // The bound stops it at the header of a section that holds only blanks.
        while (insertAt > body.first && l.lines[insertAt - 1].trimmed().isEmpty())
            --insertAt;
        l.lines.insert(insertAt, key.trimmed() + QLatin1Char('=') + value);
    }
    return save(path, l.lines);
}

bool ProfileFile::deleteKey(const QString& fileName, const QString& section, const QString& key) {
    const QString path = resolve(fileName);
    Lines l = load(path);
    const auto body = findSection(l.lines, section);
    if (body.first < 0)
        return true;
    const qsizetype at = findKey(l.lines, body, key);
    if (at < 0)
        return true;
    l.lines.removeAt(at);
    return save(path, l.lines);
}

bool ProfileFile::deleteSection(const QString& fileName, const QString& section) {
    const QString path = resolve(fileName);
    Lines l = load(path);
    const auto body = findSection(l.lines, section);
    if (body.first < 0)
        return true;
    l.lines.remove(body.first - 1, body.second - body.first + 1);
    return save(path, l.lines);
}

QStringList ProfileFile::keys(const QString& fileName, const QString& section) {
    const Lines l = load(resolve(fileName));
    QStringList out;
    const auto body = findSection(l.lines, section);
    // A missing section has first = -1, and the test keeps that from being used as an index.
    for (qsizetype i = body.first; body.first >= 0 && i < body.second; ++i) {
        const QString k = keyOf(l.lines[i]);
        if (!k.isEmpty())
            out << k;
    }
    return out;
}

} // namespace plat::sys
