/*
 * Holds a list's lines in one of two ways: as own lines in items_ and data_, which must stay the
 * same length, or behind source_, asked for a line when it is needed. The reading methods choose
 * between the two by testing source_, and bindLines empties the own arrays when it sets one. A
 * change of one row runs rowChanging, the arrays and the indexes, then rowChanged; a change of the
 * whole list ends in syncItems. A choice by code, key or widget goes through setListIndex, which
 * can raise Click, whereas adding and removing lines adjusts listIndex_ silently.
 */
#include "platform/forms/ListControl.h"

#include "platform/forms/PropertyName.h"
#include "platform/system/UserAction.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace plat::forms {

namespace {
// One collator serves both sortsBefore and the sort keys of addItems, so a line added alone and a
// line added among many are placed by the same order.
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

bool ListControl::sortsBefore(const QString& a, const QString& b) {
    return germanOrder().compare(a, b) < 0;
}

void ListControl::bindLines(int count, LineSource source) {
    items_.clear();
    data_.clear();
    source_ = count > 0 ? std::move(source) : LineSource();
    // Tests source_ after the move, so an empty function gives a count of 0 just as a count of 0
    // drops the function.
    boundCount_ = source_ ? count : 0;
    // Without this, boundLine would answer the same index with the line of the former source.
    cachedIndex_ = -1;
    newIndex_ = -1;
    listIndex_ = -1;
    topIndex_ = 0;
    syncItems();
}

// Returns at once for a list of own lines, which keeps their choice. When it does drop a source,
// the list is empty afterwards, because bindLines had cleared items_.
void ListControl::dropSource() {
    if (!source_)
        return;
    source_ = {};
    boundCount_ = 0;
    cachedIndex_ = -1;
    listIndex_ = -1;
    topIndex_ = 0;
    syncItems();
}

// The reference points at the one cached line, so reading another line overwrites it; line()
// returns a copy. The cache is asked first, so the line read last is still given in a stretch
// where another line failed.
const ListControl::Line& ListControl::boundLine(int index) const {
    static const Line notRead{.text = {}, .data = 0, .read = false};
    if (index == cachedIndex_)
        return cached_;
    const quint64 stretch = plat::sys::UserAction::stretch();
    // A stretch of 0 never matches, so the source is then asked each time.
    if (stretch != 0 && stretch == unreadIn_)
        return notRead;
    Line read = source_(index);
    if (!read.read) {
        // Noted before lineNotRead runs, so a line asked for from there in the same stretch does
        // not go to the source again.
        unreadIn_ = stretch;
        lineNotRead();
        return notRead;
    }
    cached_ = std::move(read);
    cachedIndex_ = index;
    return cached_;
}

ListControl::Line ListControl::line(int index) const {
    if (index < 0 || index >= listCount())
        return {.text = {}, .data = 0, .read = false};
    return source_ ? boundLine(index) : Line{items_[index], data_[size_t(index)]};
}

// An index from 0 to the count is used as given, even in a sorted list; any other goes to the end
// or to its sorted place. With "Berlin" and "Köln" sorted, "Dresden" without an index goes to 1.
void ListControl::addItem(const QString& item, int index) {
    dropSource();
    int at = index;
    if (index < 0 || index > listCount()) {
        at = listCount();
        if (sorted_) // after the last item that sorts before it or equal to it
            at = int(std::upper_bound(items_.cbegin(), items_.cend(), item, sortsBefore) - items_.cbegin());
    }
    rowChanging(RowChange::Insert, at);
    items_.insert(at, item);
    data_.insert(data_.begin() + at, 0);
    newIndex_ = at;
    if (listIndex_ >= at)
        ++listIndex_; // the chosen item stays chosen
    rowChanged(RowChange::Insert, at);
}

// Merges the new items into the old rows in one pass: before[j] is the old row that the j-th item
// in order goes in front of, n being the end. Sorted "b", "d" plus "c", "a" gives order {1, 0} and
// before {0, 1}, so the result is a, b, c, d, newRowOfOld is {1, 3} and newIndex_ is 0, the place
// of "a", which was passed last.
void ListControl::addItems(const QStringList& items, const std::vector<qint64>& data) {
    dropSource();
    const int n = listCount(), k = int(items.size());
    if (k == 0)
        return;
    const auto dataOf = [&data](int i) { return size_t(i) < data.size() ? data[size_t(i)] : 0; };
    // The new items in the order addItem would give them one after the other (equal ones
    // as they came), each before the first item already there that sorts after it.
    std::vector<int> order(static_cast<size_t>(k));
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> before(static_cast<size_t>(k), n);
    if (sorted_) {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(size_t(k));
        for (const QString& item : items)
            keys.push_back(germanOrder().sortKey(item));
        std::stable_sort(order.begin(), order.end(),
                         [&keys](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
        for (int j = 0; j < k; ++j)
            before[size_t(j)] =
                int(std::upper_bound(items_.cbegin(), items_.cend(), items[order[size_t(j)]], sortsBefore) -
                    items_.cbegin());
    }
    QStringList merged;
    merged.reserve(n + k);
    std::vector<qint64> mergedData;
    mergedData.reserve(size_t(n + k));
    std::vector<int> newRowOfOld(static_cast<size_t>(n));
    // The extra round with i == n places the items that go behind the last old row.
    for (int i = 0, j = 0; i <= n; ++i) {
        for (; j < k && before[size_t(j)] <= i; ++j) {
            const int from = order[size_t(j)];
            if (from == k - 1)
                newIndex_ = int(merged.size());
            merged.push_back(items[from]);
            mergedData.push_back(dataOf(from));
        }
        if (i < n) {
            newRowOfOld[size_t(i)] = int(merged.size());
            merged.push_back(items_[i]);
            mergedData.push_back(data_[size_t(i)]);
        }
    }
    items_ = std::move(merged);
    data_ = std::move(mergedData);
    if (listIndex_ >= 0)
        listIndex_ = newRowOfOld[size_t(listIndex_)]; // the chosen item stays chosen
    // Comes before syncItems, so state kept for each row can follow its row before the list is
    // shown again.
    rowsMoved(newRowOfOld);
    syncItems();
}

bool ListControl::removeItem(int index) {
    if (index < 0 || index >= listCount())
        return false;
    // The source's lines are not held here and cannot lose just one, so any valid index empties
    // the whole list.
    if (source_) {
        dropSource();
        return true;
    }
    rowChanging(RowChange::Remove, index);
    items_.removeAt(index);
    data_.erase(data_.begin() + index);
    newIndex_ = -1;
    // Settled before rowChanged, so the view finds the index that fits the shorter list: choice 3
    // becomes 2 when row 1 goes, and -1 when row 3 goes, without Click.
    if (listIndex_ == index) {
        listIndex_ = -1;
    } else if (listIndex_ > index)
        --listIndex_;
    rowChanged(RowChange::Remove, index);
    return true;
}

void ListControl::clear() {
    source_ = {};
    boundCount_ = 0;
    cachedIndex_ = -1;
    items_.clear();
    data_.clear();
    newIndex_ = -1;
    listIndex_ = -1;
    topIndex_ = 0;
    syncItems();
}

QString ListControl::list(int index) const {
    if (index < 0 || index >= listCount())
        return QString();
    return source_ ? boundLine(index).text : items_[index];
}

bool ListControl::setList(int index, const QString& text) {
    if (index < 0 || index >= listCount() || source_)
        return false;
    rowChanging(RowChange::Edit, index);
    items_[index] = text;
    rowChanged(RowChange::Edit, index);
    return true;
}

qint64 ListControl::itemData(int index) const {
    if (index < 0 || index >= listCount())
        return 0;
    return source_ ? boundLine(index).data : data_[size_t(index)];
}

bool ListControl::setItemData(int index, qint64 data) {
    if (index < 0 || index >= listCount() || source_)
        return false;
    data_[index] = data;
    return true;
}

// listIndex_ is set before syncIndex, so a widget that reports the same row back ends at the
// equality test. Click comes last: its handler reads the new index and may choose again.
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
    // The inner max keeps the upper bound at 0 for an empty list; std::clamp must not get a bound
    // of -1 below its lower one.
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
