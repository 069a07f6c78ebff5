/*
 * Keeps a list box filled with the file names of one folder that match a pattern. Path and Pattern
 * changes both go through refreshList, which reads the folder anew and drops the choice, and only
 * then raise their change event. A write that changes nothing leaves the choice alone and raises
 * nothing. The get and set overrides answer three properties here and leave the rest to ListBox.
 */
#include "platform/forms/FileListBox.h"

#include "platform/forms/FolderPath.h"
#include "platform/forms/PropertyName.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace plat::forms {

FileListBox::FileListBox(Form& form, const ControlDesign& design, QWidget* parent)
    : ListBox(form, design, parent) {
    // Starts in the folder the process runs in, and raises no PathChange for it.
    path_ = QDir::currentPath();
    refreshList();
}

bool FileListBox::setPath(const QString& path) {
    // A relative path starts from the list's own folder, not from that of the process.
    const QString p = resolveFolder(path_, path);
    if (p.isEmpty())
        return false;
    if (p == path_)
        return true;
    path_ = p;
    refreshList();
    raise("PathChange", onPathChange);
    return true;
}

void FileListBox::setPattern(const QString& pattern) {
    const QString p = pattern.isEmpty() ? QStringLiteral("*.*") : pattern;
    if (p == pattern_)
        return;
    pattern_ = p;
    refreshList();
    raise("PatternChange", onPatternChange);
}

void FileListBox::refreshList() {
    QStringList filters;
    for (QString f : pattern_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        f = f.trimmed();
        // "*.*" meant every file, also those without a dot.
        filters << (f == QLatin1String("*.*") ? QStringLiteral("*") : f);
    }
    QDir dir(path_);
    dir.setNameFilters(filters);
    dir.setFilter(QDir::Files);
    // Name order without regard to case, so "b.txt" stands between "A.txt" and "C.txt".
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    items_ = dir.entryList();
    // One data entry per name: items_ and data_ must stay of equal length.
    data_.assign(items_.size(), 0);
    listIndex_ = -1;
    newIndex_ = -1;
    syncItems();
}

bool FileListBox::setFileName(const QString& name) {
    const QFileInfo info(plat::sys::Folders::normalize(name));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        setPath(info.absolutePath());
    for (int i = 0; i < listCount(); ++i)
        if (items_[i].compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return setListIndex(i);
    // With "*.txt" no file bears the name, so it becomes the new Pattern.
    if (info.fileName().contains(QLatin1Char('*')) || info.fileName().contains(QLatin1Char('?'))) {
        setPattern(info.fileName());
        return true;
    }
    return false;
}

QVariant FileListBox::get(const QString& p, int index) const {
    if (is(p, "Path"))
        return path_;
    if (is(p, "Pattern"))
        return pattern_;
    if (is(p, "FileName"))
        return fileName();
    return ListBox::get(p, index);
}

bool FileListBox::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Path"))
        return setPath(v.toString());
    if (is(p, "Pattern")) {
        setPattern(v.toString());
        return true;
    }
    if (is(p, "FileName"))
        return setFileName(v.toString());
    return ListBox::set(p, v, index);
}

} // namespace plat::forms
