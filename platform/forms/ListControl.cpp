#include "platform/forms/ListControl.h"

#include "platform/forms/PropertyName.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <optional>

namespace plat::forms {

namespace {
const QCollator& germanOrder() {
    static QCollator c = [] {
        QCollator k(QLocale(QLocale::German, QLocale::Germany));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c;
}
} // namespace

ListControl::ListControl(Form& form, const ControlDesign& design, QWidget* widget)
    : Control(form, design, widget) {}

void ListControl::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    sorted_ = design.sorted;
}

void ListControl::addItem(const QString& item, int index) {
    int at = index;
    std::optional<QCollatorSortKey> key;
    if (sorted_) {
        if (!sortKeysInStep()) {
            sortKeys_.clear();
            sortKeys_.reserve(items_.size() + 1);
            for (const QString& s : std::as_const(items_))
                sortKeys_.push_back(germanOrder().sortKey(s));
        }
        key = germanOrder().sortKey(item);
    }
    if (index < 0 || index > listCount()) {
        at = listCount();
        if (sorted_) // after the last item that sorts before it or equal to it
            at = int(std::upper_bound(sortKeys_.begin(), sortKeys_.end(), *key,
                                      [](const QCollatorSortKey& a, const QCollatorSortKey& b) {
                                          return a.compare(b) < 0;
                                      }) -
                     sortKeys_.begin());
    }
    rowChanging(RowChange::Insert, at);
    items_.insert(at, item);
    data_.insert(data_.begin() + at, 0);
    if (key)
        sortKeys_.insert(at, *key);
    newIndex_ = at;
    if (listIndex_ >= at)
        ++listIndex_; // the chosen item stays chosen
    rowChanged(RowChange::Insert, at);
}

bool ListControl::removeItem(int index) {
    if (index < 0 || index >= listCount())
        return false;
    rowChanging(RowChange::Remove, index);
    if (sortKeysInStep())
        sortKeys_.removeAt(index);
    else
        sortKeys_.clear();
    items_.removeAt(index);
    data_.erase(data_.begin() + index);
    newIndex_ = -1;
    if (listIndex_ == index) {
        listIndex_ = -1;
    } else if (listIndex_ > index)
        --listIndex_;
    rowChanged(RowChange::Remove, index);
    return true;
}

void ListControl::clear() {
    items_.clear();
    sortKeys_.clear();
    data_.clear();
    newIndex_ = -1;
    listIndex_ = -1;
    topIndex_ = 0;
    syncItems();
}

QString ListControl::list(int index) const {
    return index >= 0 && index < listCount() ? items_[index] : QString();
}

bool ListControl::setList(int index, const QString& text) {
    if (index < 0 || index >= listCount())
        return false;
    rowChanging(RowChange::Edit, index);
    if (sorted_ && sortKeysInStep())
        sortKeys_[index] = germanOrder().sortKey(text);
    else
        sortKeys_.clear();
    items_[index] = text;
    rowChanged(RowChange::Edit, index);
    return true;
}

qint64 ListControl::itemData(int index) const {
    return index >= 0 && index < listCount() ? data_[index] : 0;
}

bool ListControl::setItemData(int index, qint64 data) {
    if (index < 0 || index >= listCount())
        return false;
    data_[index] = data;
    return true;
}

bool ListControl::setListIndex(int index) {
    if (index < -1 || index >= listCount())
        return false;
    if (index == listIndex_)
        return true;
    listIndex_ = index;
    syncIndex();
    listIndexChanged();
    if (clickOnChoice())
        raise("Click", onClick);
    return true;
}

void ListControl::setTopIndex(int i) {
    topIndex_ = std::clamp(i, 0, std::max(0, listCount() - 1));
}

void ListControl::userPicked(int row) {
    if (syncing_)
        return;
    setListIndex(row);
}

bool ListControl::defaultKeyDown(int code, int) {
    switch (code) {
    case 38: // up
        if (listIndex_ > 0)
            setListIndex(listIndex_ - 1);
        return true;
    case 40: // down
        if (listIndex_ + 1 < listCount())
            setListIndex(listIndex_ + 1);
        return true;
    case 36: // home
        if (listCount() > 0)
            setListIndex(0);
        return true;
    case 35: // end
        if (listCount() > 0)
            setListIndex(listCount() - 1);
        return true;
    default:
        return false;
    }
}

QVariant ListControl::get(const QString& p, int index) const {
    if (is(p, "List"))
        return list(index);
    if (is(p, "ItemData"))
        return itemData(index);
    if (is(p, "ListIndex"))
        return listIndex_;
    if (is(p, "ListCount"))
        return listCount();
    if (is(p, "NewIndex"))
        return newIndex_;
    if (is(p, "Sorted"))
        return sorted_;
    if (is(p, "TopIndex"))
        return topIndex_;
    return Control::get(p, index);
}

bool ListControl::set(const QString& p, const QVariant& v, int index) {
    bool ok = true;
    if (is(p, "List"))
        return setList(index, v.toString());
    if (is(p, "ItemData")) {
        const qint64 d = v.toLongLong(&ok);
        return ok && setItemData(index, d);
    }
    if (is(p, "ListIndex")) {
        const int i = v.toInt(&ok);
        return ok && setListIndex(i);
    }
    if (is(p, "Sorted"))
        setSorted(v.toBool());
    else if (is(p, "TopIndex"))
        setTopIndex(v.toInt());
    else
        return Control::set(p, v, index);
    return true;
}

} // namespace plat::forms
