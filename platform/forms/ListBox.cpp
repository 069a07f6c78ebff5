#include "platform/forms/ListBox.h"

#include "platform/forms/PropertyName.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace plat::forms {

ListBox::ListBox(Form& form, const ControlDesign& spec, QWidget* parent)
    : ListControl(form, spec, new QListWidget(parent)) {
    connectView();
}

ListBox::ListBox(Form& form, const ControlDesign& spec, QWidget* parent, bool)
    : ListBox(form, spec, parent) {}

QListWidget* ListBox::view() const {
    return static_cast<QListWidget*>(widget_);
}

void ListBox::connectView() {
    // A single-choice list takes the row the user selects; focus alone makes a row current
    // without choosing it.
    QObject::connect(view(), &QListWidget::currentRowChanged, widget_, [this](int row) {
        if (multiSelect_ != 0)
            userPicked(row);
    });
    QObject::connect(view(), &QListWidget::itemSelectionChanged, widget_, [this] {
        if (syncing_)
            return;
        if (multiSelect_ == 0) {
            const auto chosen = view()->selectedItems();
            if (!chosen.isEmpty())
                userPicked(view()->row(chosen.front()));
            return;
        }
        for (int i = 0; i < listCount(); ++i)
            selected_[i] = view()->item(i)->isSelected();
    });
}

void ListBox::setMultiSelect(int m) {
    multiSelect_ = std::clamp(m, 0, 2);
    view()->setSelectionMode(multiSelect_ == 0   ? QAbstractItemView::SingleSelection
                             : multiSelect_ == 1 ? QAbstractItemView::MultiSelection
                                                 : QAbstractItemView::ExtendedSelection);
}

void ListBox::syncItems() {
    selected_.resize(items_.size(), false);
    syncing_ = true;
    {
        const QSignalBlocker quiet(view());
        view()->clear();
        view()->addItems(items_);
        for (int i = 0; i < listCount(); ++i)
            view()->item(i)->setSelected(multiSelect_ ? bool(selected_[i]) : i == listIndex_);
        view()->setCurrentRow(listIndex_);
    }
    syncing_ = false;
}

void ListBox::syncIndex() {
    syncing_ = true;
    {
        const QSignalBlocker quiet(view());
        view()->setCurrentRow(listIndex_);
        if (multiSelect_ == 0)
            for (int i = 0; i < listCount(); ++i)
                view()->item(i)->setSelected(i == listIndex_);
    }
    syncing_ = false;
}

void ListBox::listIndexChanged() {
    if (multiSelect_ == 0) {
        std::fill(selected_.begin(), selected_.end(), false);
        if (listIndex_ >= 0)
            selected_[listIndex_] = true;
    }
}

bool ListBox::selected(int index) const {
    if (index < 0 || index >= listCount())
        return false;
    return multiSelect_ == 0 ? index == listIndex_ : bool(selected_[index]);
}

bool ListBox::setSelected(int index, bool on) {
    if (index < 0 || index >= listCount())
        return false;
    if (multiSelect_ == 0)
        return on ? setListIndex(index) : (index == listIndex_ ? setListIndex(-1) : true);
    selected_[index] = on;
    syncing_ = true;
    {
        const QSignalBlocker quiet(view());
        view()->item(index)->setSelected(on);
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
    return int(std::count(selected_.begin(), selected_.end(), true));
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
            if (items_[i].compare(v.toString(), Qt::CaseInsensitive) == 0)
                return setListIndex(i);
        return false;
    } else
        return ListControl::set(p, v, index);
    return true;
}

} // namespace plat::forms
