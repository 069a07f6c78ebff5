#pragma once

#include "platform/forms/Control.h"

#include <QCollator>
#include <QStringList>
#include <functional>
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
    // Many items at once, each with its ItemData (0 where data is short), placed as addItem
    // places them one after the other, at the cost of one sort: a list of many lines fills
    // in O(n log n). NewIndex names where the last of them went.
    void addItems(const QStringList& items, const std::vector<qint64>& data = {});
    // Out-of-range indexes are ignored and give false.
    bool removeItem(int index);
    void clear();
    int listCount() const { return source_ ? boundCount_ : int(items_.size()); }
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

    // A line of a list whose lines come from a source.
    struct Line {
        QString text;
        qint64 data = 0;
        // false: the source could not read the line just now (another program holds its file).
        bool read = true;
    };
    using LineSource = std::function<Line(int index)>;
    // The list's count lines come from source, which is asked for a line only when it is read
    // or shown: a list of very many lines is there at once, each made when it is needed. The
    // choice starts anew. Such lines are not changed one by one (List and ItemData are not
    // written); AddItem, RemoveItem or Clear drop the source and the list holds lines of its
    // own again. An empty source or a count of 0 is an empty list.
    //
    // A line the source could not read is not asked for again within the same stretch of the
    // window's work (see plat::sys::UserAction), nor is any other: each would wait anew for
    // the same other program. Such lines are shown as not read, and read again later.
    void bindLines(int count, LineSource source);
    bool boundLines() const { return bool(source_); }
    // The line at index, as the window shows it ("" and not read out of range).
    Line line(int index) const;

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
    // The rows already there moved (an insert of many): newRowOfOld[i] is where row i is now.
    virtual void rowsMoved(const std::vector<int>& /*newRowOfOld*/) {}
    // A line of the source could not be read: the widget shows the lines again a moment later.
    virtual void lineNotRead() const {}

    QStringList items_;
    std::vector<qint64> data_;
    int newIndex_ = -1;
    int listIndex_ = -1;
    int topIndex_ = 0;
    bool sorted_ = false;
    bool syncing_ = false;

private:
    static bool sortsBefore(const QString& a, const QString& b);
    // Back to lines of its own, none yet; the widget is told by the caller.
    void dropSource();
    const Line& boundLine(int index) const;

    LineSource source_;
    int boundCount_ = 0;
    // The line read last: its text and data are read one after the other.
    mutable int cachedIndex_ = -1;
    mutable Line cached_;
    // The stretch of the window's work in which a line could not be read (0: none).
    mutable quint64 unreadIn_ = 0;
};

} // namespace plat::forms
