#pragma once

#include <QPoint>

#include "platform/forms/ListControl.h"

#include <functional>
#include <vector>

class QListView;

namespace plat::forms {

// List box: the list model plus Selected(i), SelCount and MultiSelect (0 none, 1 simple,
// 2 extended); Text is the chosen item. DblClick comes from a double click on an item.
class ListBox : public ListControl {
public:
    ListBox(Form& form, const ControlDesign& design, QWidget* parent);

    int multiSelect() const { return multiSelect_; }
    void setMultiSelect(int m);
    bool selected(int index) const;
    bool setSelected(int index, bool on);
    int selCount() const;
    QString text() const { return list(listIndex_); }

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void click() override;
    // A press of the left button chooses the line under it (a point in the list's
    // coordinates) before the window hears of the press, as the old lists did. True when
    // it chose: the view must not choose again, a handler may have moved the choice.
    bool pressAt(const QPoint& at);

protected:
    ListBox(Form& form, const ControlDesign& design, QWidget* parent, bool /*derived*/);
    void syncItems() override;
    void syncIndex() override;
    void rowChanging(RowChange change, int row) override;
    void rowChanged(RowChange change, int row) override;
    void rowsMoved(const std::vector<int>& newRowOfOld) override;
    void listIndexChanged() override;
    void lineNotRead() const override;
    // A disabled list is locked against the user: a line chosen there by code is marked
    // without running the click handler, which acts for a user's click.
    bool clickOnChoice() const override { return enabled(); }
    QListView* view() const;
    // The lines show each item as this makes it (List keeps the item itself).
    void showItemsAs(std::function<QString(const QString&)> shown);

private:
    void connectView();
    void showSelected(int row, bool on);
    class ListModel* model_ = nullptr;
    int multiSelect_ = 0;
    // One byte an item: a line added in the middle of a long list moves bytes, not bits.
    std::vector<char> selected_;
};

} // namespace plat::forms
