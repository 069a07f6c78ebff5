#pragma once

#include "platform/forms/Control.h"

#include <QCollator>
#include <QStringList>
#include <vector>

namespace plat::forms {

// The list model shared by list boxes, combo boxes and the file lists: List(i),
// ItemData(i), NewIndex, ListCount, Sorted (German, case-insensitive order on AddItem),
// ListIndex (-1 = none). Writing a different ListIndex raises Click inside the call (a list
// box that is disabled only marks the line: see clickOnChoice).
class ListControl : public Control {
public:
    ListControl(Form& form, const ControlDesign& design, QWidget* widget);

    // index < 0 appends (or inserts in order when Sorted).
    void addItem(const QString& item, int index = -1);
    // Out-of-range indexes are ignored and give false.
    bool removeItem(int index);
    void clear();
    int listCount() const { return int(items_.size()); }
    QString list(int index) const; // "" out of range
    bool setList(int index, const QString& text);
    qint64 itemData(int index) const;
    bool setItemData(int index, qint64 data);
    int newIndex() const { return newIndex_; }
    bool sorted() const { return sorted_; }
    void setSorted(bool on) { sorted_ = on; }
    int listIndex() const { return listIndex_; }
    // -1 clears the selection; an index out of range is refused (false).
    virtual bool setListIndex(int index);
    int topIndex() const { return topIndex_; }
    void setTopIndex(int i);

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    bool defaultKeyDown(int keyCode, int shift) override;
    void applyDesign(const ControlDesign& design) override;

protected:
    // The widget shows the items; called after a change of the whole list.
    virtual void syncItems() = 0;
    // One row changes: the first call comes before items_ changes, the second after it.
    // By default the whole list is shown again; a view over a model tells it the row.
    enum class RowChange { Insert, Remove, Edit };
    virtual void rowChanging(RowChange, int) {}
    virtual void rowChanged(RowChange, int) { syncItems(); }
    virtual void syncIndex() = 0;
    virtual void listIndexChanged() {}
    // Whether a changed ListIndex raises Click now.
    virtual bool clickOnChoice() const { return true; }
    // The widget's current row was changed by the user.
    void userPicked(int row);
    // A subclass that filled items_ itself calls this before showing them.
    void itemsReplaced() { sortKeys_.clear(); }

    QStringList items_;
    std::vector<qint64> data_;
    int newIndex_ = -1;
    int listIndex_ = -1;
    int topIndex_ = 0;
    bool sorted_ = false;
    bool syncing_ = false;

private:
    // Collation keys of the items while Sorted, in step with items_: a sorted insert then
    // compares keys instead of collating two texts at every step of its search.
    QList<QCollatorSortKey> sortKeys_; // QList moves its shared keys as bytes
    bool sortKeysInStep() const { return sortKeys_.size() == items_.size(); }
};

} // namespace plat::forms
