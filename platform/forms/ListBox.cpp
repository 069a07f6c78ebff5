#include "platform/forms/ListBox.h"

#include "platform/forms/ListModel.h"
#include "platform/forms/PropertyName.h"
#include "platform/system/UserAction.h"

#include <QEvent>
#include <QListView>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <functional>

namespace plat::forms {

namespace {

// Capitals with marks (Ä, Ö, Ü) reach above the ascent some fonts report; a line only as
// high as the font would cut their dots, and Özlem would read Ozlem. The line keeps room
// for them above and, to stay centred, below.
class LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::function<QString(const QString&)> shown; // how an item reads on its line, if not as is
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        return shown ? shown(value.toString()) : QStyledItemDelegate::displayText(value, locale);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics& fm = option.fontMetrics;
        const int over = std::max(0, -fm.boundingRect(QStringLiteral("ÄÖÜ")).top() - fm.ascent());
        size.setHeight(std::max(size.height(), fm.height() + 2 * over));
        return size;
    }
};

// A paint reads the lines it shows (a list of lines from a source): one stretch of the
// window's work, whose waits for another program are one wait in all.
class LinesView : public QListView {
public:
    using QListView::QListView;

protected:
    bool viewportEvent(QEvent* e) override {
        if (e->type() != QEvent::Paint)
            return QListView::viewportEvent(e);
        const plat::sys::UserAction::Scope stretch;
        return QListView::viewportEvent(e);
    }
};

// How soon lines not read are shown (and so read) again.
constexpr int kUnreadAgainMs = 500;

} // namespace

void ListBox::lineNotRead() const {
    QWidget* lines = view()->viewport();
    if (lines->property("againSoon").toBool())
        return;
    lines->setProperty("againSoon", true);
    QTimer::singleShot(kUnreadAgainMs, lines, [lines] {
        lines->setProperty("againSoon", false);
        lines->update();
    });
}

void ListBox::showItemsAs(std::function<QString(const QString&)> shown) {
    if (auto* lines = dynamic_cast<LineDelegate*>(view()->itemDelegate()))
        lines->shown = std::move(shown);
    view()->viewport()->update();
}

ListBox::ListBox(Form& form, const ControlDesign& design, QWidget* parent)
    : ListControl(form, design, new LinesView(parent)) {
    model_ = new ListModel(*this, widget_);
    view()->setModel(model_);
    view()->setItemDelegate(new LineDelegate(widget_));
    // Every line is one line of text: the view need not measure each one.
    view()->setUniformItemSizes(true);
    view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view()->setSelectionMode(QAbstractItemView::SingleSelection);
    connectView();
}

ListBox::ListBox(Form& form, const ControlDesign& design, QWidget* parent, bool)
    : ListBox(form, design, parent) {}

QListView* ListBox::view() const {
    return static_cast<QListView*>(widget_);
}

void ListBox::connectView() {
    QItemSelectionModel* sel = view()->selectionModel();
    // A single-choice list takes the row the user selects; focus alone makes a row current
    // without choosing it.
    QObject::connect(sel, &QItemSelectionModel::currentRowChanged, widget_,
                     [this](const QModelIndex& current) {
                         if (multiSelect_ != 0)
                             userPicked(current.isValid() ? current.row() : -1);
                     });
    QObject::connect(sel, &QItemSelectionModel::selectionChanged, widget_,
                     [this](const QItemSelection& on, const QItemSelection& off) {
                         if (syncing_)
                             return;
                         if (multiSelect_ == 0) {
                             const QModelIndexList chosen = view()->selectionModel()->selectedRows();
                             if (!chosen.isEmpty())
                                 userPicked(chosen.front().row());
                             return;
                         }
                         for (const QModelIndex& i : off.indexes())
                             selected_[size_t(i.row())] = false;
                         for (const QModelIndex& i : on.indexes())
                             selected_[size_t(i.row())] = true;
                     });
}

void ListBox::setMultiSelect(int m) {
    multiSelect_ = std::clamp(m, 0, 2);
    view()->setSelectionMode(multiSelect_ == 0   ? QAbstractItemView::SingleSelection
                             : multiSelect_ == 1 ? QAbstractItemView::MultiSelection
                                                 : QAbstractItemView::ExtendedSelection);
}

void ListBox::showSelected(int row, bool on) {
    view()->selectionModel()->select(model_->index(row),
                                     on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void ListBox::syncItems() {
    selected_.resize(size_t(listCount()), false);
    syncing_ = true;
    {
        const QSignalBlocker quiet(view()->selectionModel());
        model_->beginReset();
        model_->endReset();
        if (multiSelect_)
            for (int i = 0; i < listCount(); ++i)
                if (selected_[size_t(i)])
                    showSelected(i, true);
    }
    syncing_ = false;
    syncIndex();
}

void ListBox::rowChanging(RowChange change, int row) {
    syncing_ = true;
    if (change == RowChange::Insert)
        model_->beginInsert(row);
    else if (change == RowChange::Remove)
        model_->beginRemove(row);
}

void ListBox::rowChanged(RowChange change, int row) {
    {
        // The view keeps its selection on the same items as rows come and go.
        const QSignalBlocker quiet(view()->selectionModel());
        if (change == RowChange::Insert) {
            selected_.insert(selected_.begin() + row, false);
            model_->endInsert();
        } else if (change == RowChange::Remove) {
            selected_.erase(selected_.begin() + row);
            model_->endRemove();
        } else {
            model_->changed(row);
        }
    }
    syncing_ = false;
    syncIndex();
}

void ListBox::rowsMoved(const std::vector<int>& newRowOfOld) {
    std::vector<char> moved(size_t(listCount()), false);
    for (size_t i = 0; i < newRowOfOld.size() && i < selected_.size(); ++i)
        moved[size_t(newRowOfOld[i])] = selected_[i];
    selected_ = std::move(moved);
}

void ListBox::syncIndex() {
    syncing_ = true;
    {
        QItemSelectionModel* sel = view()->selectionModel();
        const QSignalBlocker quiet(sel);
        const QModelIndex current = listIndex_ >= 0 ? model_->index(listIndex_) : QModelIndex();
        if (multiSelect_ == 0)
            sel->setCurrentIndex(current, current.isValid() ? QItemSelectionModel::ClearAndSelect
                                                            : QItemSelectionModel::Clear);
        else
            sel->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        // The view repaints the old and the new current line.
        view()->viewport()->update();
    }
    syncing_ = false;
}

void ListBox::listIndexChanged() {
    if (multiSelect_ == 0) {
        std::fill(selected_.begin(), selected_.end(), false);
        if (listIndex_ >= 0)
            selected_[size_t(listIndex_)] = true;
    }
}

bool ListBox::selected(int index) const {
    if (index < 0 || index >= listCount())
        return false;
    return multiSelect_ == 0 ? index == listIndex_ : selected_[size_t(index)] != 0;
}

bool ListBox::setSelected(int index, bool on) {
    if (index < 0 || index >= listCount())
        return false;
    if (multiSelect_ == 0)
        return on ? setListIndex(index) : (index == listIndex_ ? setListIndex(-1) : true);
    selected_[size_t(index)] = on;
    syncing_ = true;
    {
        const QSignalBlocker quiet(view()->selectionModel());
        showSelected(index, on);
    }
    syncing_ = false;
    // Selecting an item in a multi-select list also makes it the current one.
    if (on && index != listIndex_)
        setListIndex(index);
    return true;
}

int ListBox::selCount() const {
    if (multiSelect_ == 0)
        return listIndex_ >= 0 ? 1 : 0;
    return int(std::count(selected_.begin(), selected_.end(), char(true)));
}

bool ListBox::pressAt(const QPoint& at) {
    if (multiSelect_ != 0)
        return false; // the view toggles lines of a multi-choice list itself
    const QModelIndex line = view()->indexAt(view()->viewport()->mapFrom(view(), at));
    if (!line.isValid())
        return false;
    setListIndex(line.row());
    return true;
}

void ListBox::click() {
    // A user's click chooses nothing by itself; the window picks through ListIndex.
    raise("Click", onClick);
}

QVariant ListBox::get(const QString& p, int index) const {
    if (is(p, "Text"))
        return text();
    if (is(p, "Selected"))
        return selected(index);
    if (is(p, "SelCount"))
        return selCount();
    if (is(p, "MultiSelect"))
        return multiSelect_;
    return ListControl::get(p, index);
}

bool ListBox::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Selected"))
        return setSelected(index, v.toBool());
    if (is(p, "MultiSelect"))
        setMultiSelect(v.toInt());
    else if (is(p, "Text")) {
        // Text of a list box chooses the item of that text.
        for (int i = 0; i < listCount(); ++i)
            if (list(i).compare(v.toString(), Qt::CaseInsensitive) == 0)
                return setListIndex(i);
        return false;
    } else
        return ListControl::set(p, v, index);
    return true;
}

} // namespace plat::forms
