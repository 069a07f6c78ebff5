/*
 * Shows a borrowed item model in a table view and keeps the current cell in row_ and col_, apart
 * from the view's own current index. Moves run both ways: a move in the view reaches follow(),
 * which copies the cell and raises RowColChange, while setRow() and setCol() store the new value
 * first and then move the view with moving_ set, so moves made by code raise no event. Positions
 * are checked against the model's present size, and without a model that size is 0 by 0, so such
 * calls return false or an empty value.
 */
#include "platform/forms/DataGrid.h"

#include "platform/forms/PropertyName.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTableView>

namespace plat::forms {

DataGrid::DataGrid(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, new QTableView(parent)) {
    view()->setSelectionMode(QAbstractItemView::SingleSelection);
    // Matches allowUpdate_, which starts as false; setAllowUpdate() changes both together.
    view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view()->verticalHeader()->setDefaultSectionSize(toPixels(255));
    // Record selectors: a narrow column before the cells that marks the current row.
    view()->verticalHeader()->setFixedWidth(toPixels(225));
    view()->verticalHeader()->setHighlightSections(true);
    QObject::connect(view(), &QAbstractItemView::doubleClicked, widget_,
                     [this](const QModelIndex&) { raise("DblClick", onDblClick); });
    QObject::connect(view()->horizontalHeader(), &QHeaderView::sectionClicked, widget_,
                     [this](int c) { raise("HeadClick", onHeadClick, c); });
}

QTableView* DataGrid::view() const {
    return static_cast<QTableView*>(widget_);
}

void DataGrid::setModel(QAbstractItemModel* model) {
    model_ = model;
    view()->setModel(model);
    // -1 stands for no current row, and cellText() answers it with an empty string.
    row_ = model && model->rowCount() > 0 ? 0 : -1;
    col_ = 0;
    // The view gets a new selection model with each item model, so currentChanged has to be
    // connected anew, and only after the view's setModel().
    if (model)
        QObject::connect(view()->selectionModel(), &QItemSelectionModel::currentChanged, widget_,
                         [this](const QModelIndex&, const QModelIndex&) { follow(); });
}

void DataGrid::follow() {
    const QModelIndex i = view()->currentIndex();
    // When the view has no current cell, Row and Col keep their last values.
    if (!i.isValid() || moving_)
        return;
    // After setModel() with a filled model the pair is already 0, 0, so a first click on the top
    // left cell raises nothing.
    if (i.row() == row_ && i.column() == col_)
        return;
    row_ = i.row();
    col_ = i.column();
    raise("RowColChange", onRowColChange);
}

int DataGrid::rows() const {
    return model_ ? model_->rowCount() : 0;
}

int DataGrid::cols() const {
    return model_ ? model_->columnCount() : 0;
}

bool DataGrid::setRow(int r) {
    if (r < 0 || r >= rows())
        return false;
    row_ = r;
    // setCurrentIndex() emits currentChanged before it returns; the flag makes follow() ignore
    // that signal.
    moving_ = true;
    // With no columns, cols() - 1 is -1; the inner max lifts it to 0, because std::clamp needs an
    // upper bound not below the lower one.
    view()->setCurrentIndex(model_->index(row_, std::clamp(col_, 0, std::max(0, cols() - 1))));
    view()->scrollTo(view()->currentIndex());
    moving_ = false;
    return true;
}

bool DataGrid::setCol(int c) {
    if (c < 0 || c >= cols())
        return false;
    col_ = c;
    // Without a current row there is no cell to make current, so the column is remembered and
    // setRow() uses it later.
    if (row_ >= 0) {
        moving_ = true;
        view()->setCurrentIndex(model_->index(row_, col_));
        view()->scrollTo(view()->currentIndex());
        moving_ = false;
    } else {
        view()->scrollTo(model_->index(0, col_));
    }
    return true;
}

QString DataGrid::cellText(int r, int c) const {
    if (!model_ || r < 0 || r >= rows() || c < 0 || c >= cols())
        return {};
    return model_->data(model_->index(r, c), Qt::DisplayRole).toString();
}

double DataGrid::colWidth(int c) const {
    return c >= 0 && c < cols() ? toTwips(view()->columnWidth(c)) : 0;
}

bool DataGrid::setColWidth(int c, double twips) {
    if (c < 0 || c >= cols())
        return false;
    view()->setColumnWidth(c, std::max(0, toPixels(twips)));
    return true;
}

bool DataGrid::selectColumns(int from, int to) {
    // These three tests bound both ends: with 4 columns, 1 to 3 passes, while 1 to 4 and 3 to 1
    // are refused.
    if (from < 0 || to >= cols() || from > to)
        return false;
    // The range is stored even when there are no rows to mark. Marking goes through the selection
    // model because the view's single selection mode limits the user's selecting, not what code
    // sets there.
    selStartCol_ = from;
    selEndCol_ = to;
    // The columns show as selected over every row, as the old grid marked them.
    if (rows() > 0)
        view()->selectionModel()->select(
            QItemSelection(model_->index(0, from), model_->index(rows() - 1, to)),
            QItemSelectionModel::ClearAndSelect);
    return true;
}

// The flag guards editCell() and the triggers guard the user's typing, so the two must change
// together.
void DataGrid::setAllowUpdate(bool on) {
    allowUpdate_ = on;
    view()->setEditTriggers(on ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                     QAbstractItemView::SelectedClicked
                               : QAbstractItemView::NoEditTriggers);
}

void DataGrid::setHeadFont(const QString& family, double points) {
    // Starting from the header's present font keeps its other attributes, such as weight. The
    // point size must be above 0 for Qt to accept it.
    QFont f = view()->horizontalHeader()->font();
    f.setFamily(family);
    f.setPointSizeF(points);
    view()->horizontalHeader()->setFont(f);
}

bool DataGrid::editCell(int r, int c, const QString& text) {
    if (!allowUpdate_ || !model_ || r < 0 || r >= rows() || c < 0 || c >= cols())
        return false;
    const QModelIndex i = model_->index(r, c);
    // A model can lock single cells even while the grid as a whole takes updates.
    if (!(model_->flags(i) & Qt::ItemIsEditable))
        return false;
    return model_->setData(i, text, Qt::EditRole);
}

QVariant DataGrid::get(const QString& p, int index) const {
    if (is(p, "Row"))
        return row_;
    if (is(p, "Col"))
        return col_;
    if (is(p, "Rows"))
        return rows();
    if (is(p, "Cols"))
        return cols();
    if (is(p, "Text"))
        return text();
    if (is(p, "AllowUpdate"))
        return allowUpdate_;
    if (is(p, "DataSource"))
        return dataSource_;
    if (is(p, "SelStartCol"))
        return selStartCol_;
    if (is(p, "SelEndCol"))
        return selEndCol_;
    // The index is the column here; the default of -1 gives width 0.
    if (is(p, "ColWidth"))
        return colWidth(index);
    if (is(p, "Caption") && model_)
        return model_->headerData(index, Qt::Horizontal, Qt::DisplayRole);
    return Control::get(p, index);
}

bool DataGrid::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Row"))
        return setRow(v.toInt());
    if (is(p, "Col"))
        return setCol(v.toInt());
    if (is(p, "AllowUpdate")) {
        setAllowUpdate(v.toBool());
        return true;
    }
    if (is(p, "DataSource")) {
        dataSource_ = v.toString();
        return true;
    }
    if (is(p, "ColWidth"))
        return setColWidth(index, v.toDouble());
    // Rows, Cols and Text can be read above but are not handled for writing, so those names go on
    // to the base class.
    return Control::set(p, v, index);
}

} // namespace plat::forms
