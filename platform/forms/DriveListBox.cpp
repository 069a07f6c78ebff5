/*
 * Offers starting places for browsing as list items: the root, the home folder and volumes mounted
 * under the usual removable paths. places() is read once, in the constructor, so a volume mounted
 * later does not appear by itself.
 */
#include "platform/forms/DriveListBox.h"

#include "platform/forms/PropertyName.h"

#include <QDir>
#include <QStorageInfo>

namespace plat::forms {

DriveListBox::DriveListBox(Form& form, const ControlDesign& design, QWidget* parent)
    : ListBox(form, design, parent) {
    for (const QString& place : places())
        addItem(place);
    // places() puts "/" first, so index 0 is the root. The field is written directly, without
    // going through setListIndex().
    listIndex_ = 0;
    syncItems();
}

QStringList DriveListBox::places() {
    QStringList out{QStringLiteral("/")};
    const QString home = QDir::homePath();
    if (home != QLatin1String("/"))
        out << home;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        const bool removable = root.startsWith(QLatin1String("/media/")) ||
                               root.startsWith(QLatin1String("/run/media/")) ||
                               root.startsWith(QLatin1String("/mnt/"));
        // The contains() test avoids a second entry when the home folder is itself such a volume.
        if (removable && volume.isValid() && volume.isReady() && !out.contains(root))
            out << root;
    }
    return out;
}

QString DriveListBox::drive() const {
    return listIndex_ >= 0 ? list(listIndex_) : QStringLiteral("/");
}

bool DriveListBox::setDrive(const QString& place) {
    // Cleaning turns "/media/usb/" into "/media/usb", the form the list holds. The match is exact,
    // so a folder below a listed place is refused.
    const QString wanted = QDir::cleanPath(place);
    for (int i = 0; i < listCount(); ++i)
        if (list(i) == wanted)
            return setListIndex(i);
    return false;
}

void DriveListBox::listIndexChanged() {
    ListBox::listIndexChanged();
    raise("Change", onChange);
}

QVariant DriveListBox::get(const QString& p, int index) const {
    if (is(p, "Drive"))
        return drive();
    return ListBox::get(p, index);
}

bool DriveListBox::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Drive"))
        return setDrive(v.toString());
    return ListBox::set(p, v, index);
}

} // namespace plat::forms
