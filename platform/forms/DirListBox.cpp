/*
 * Lists the sub-folders of one open folder, holding full paths as items and showing just their
 * last part. The Path property and a double click both go through setPath(), which resolves the
 * name, re-reads the list and raises Change last, so a handler finds the new list in place.
 */
#include "platform/forms/DirListBox.h"

#include "platform/forms/FolderPath.h"
#include "platform/forms/PropertyName.h"
#include "platform/system/Folders.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

namespace plat::forms {

DirListBox::DirListBox(Form& form, const ControlDesign& design, QWidget* parent)
    : ListBox(form, design, parent) {
    path_ = QDir::currentPath();
    // A line names its folder; the whole paths would all begin alike and be cut alike.
    showItemsAs([](const QString& folder) { return QFileInfo(folder).fileName(); });
    refreshList();
}

bool DirListBox::setPath(const QString& path) {
    const QString p = resolveFolder(path_, path);
    if (p.isEmpty())
        return false;
    // Naming the open folder again succeeds without re-reading it; refreshList() does that.
    if (p == path_)
        return true;
    path_ = p;
    refreshList();
    raise("Change", onChange);
    return true;
}

void DirListBox::refreshList() {
    QStringList names =
        QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    items_.clear();
    data_.clear();
    for (const QString& n : names) {
        items_ << QDir(path_).filePath(n);
        // data_ runs parallel to items_ and needs one entry for each.
        data_.push_back(0);
    }
    listIndex_ = -1;
    newIndex_ = -1;
    syncItems();
}

void DirListBox::dblClick() {
    // The folder opens before the base class handles the double click, which therefore meets the
    // new list.
    if (listIndex() >= 0)
        setPath(list(listIndex()));
    ListBox::dblClick();
}

QVariant DirListBox::get(const QString& p, int index) const {
    if (is(p, "Path"))
        return path_;
    if (is(p, "List") && index == -1)
        return path_; // List(-1) is the open folder itself
    return ListBox::get(p, index);
}

bool DirListBox::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Path"))
        return setPath(v.toString());
    return ListBox::set(p, v, index);
}

} // namespace plat::forms
