#pragma once

#include "platform/forms/Control.h"

class QAbstractItemModel;
class QTableView;

namespace plat::forms {

// The data-bound grid: shows the table model the program's binding hands it (a model over
// a record set reads rows as they scroll into view, so a large table opens at once).
// Row and Col are the current cell (0-based data row and column); the headers come from
// the model. With AllowUpdate the user changes cells in place and the model writes them.
// Events: RowColChange when the current cell moves, DblClick on a cell, HeadClick on a
// column header, and the keys like every control.
class DataGrid : public Control {
public:
    DataGrid(Form& form, const ControlDesign& design, QWidget* parent);

    // The model is not owned; null shows nothing.
    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const { return model_; }

    int rows() const;
    int cols() const;
    int row() const { return row_; }
    int col() const { return col_; }
    bool setRow(int r);
    bool setCol(int c);
    QString text() const { return cellText(row_, col_); }
    QString cellText(int r, int c) const;
    double colWidth(int c) const;
    bool setColWidth(int c, double twips);
    // Selected columns (SelStartCol..SelEndCol); -1 when none.
    int selStartCol() const { return selStartCol_; }
    int selEndCol() const { return selEndCol_; }
    bool selectColumns(int from, int to);

    QString dataSource() const { return dataSource_; }
    void setDataSource(const QString& name) { dataSource_ = name; }
    bool allowUpdate() const { return allowUpdate_; }
    void setAllowUpdate(bool on);
    // The header font (the cells use the control's font).
    void setHeadFont(const QString& family, double points);
    // The user changes a cell (automation: as if typed and confirmed); false when the grid
    // takes no edits or the model refuses the value.
    bool editCell(int row, int col, const QString& text);

    std::function<void()> onRowColChange;
    std::function<void(int ColIndex)> onHeadClick;

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;

private:
    QTableView* view() const;
    void follow(); // current cell of the view into Row/Col
    QAbstractItemModel* model_ = nullptr;
    QString dataSource_;
    bool allowUpdate_ = false;
    int row_ = -1, col_ = 0;
    int selStartCol_ = -1, selEndCol_ = -1;
    bool moving_ = false;
};

} // namespace plat::forms
