#pragma once

#include "platform/forms/Control.h"

class QTableView;

namespace plat::forms {

// Grid (and the data-bound grid, which is filled the same way): Rows, Cols, FixedRows,
// FixedCols, TextMatrix(r, c), Row, Col, Text (of the current cell), ColWidth(c) and
// RowHeight(r) in twips. A change of Row/Col by the user raises RowColChange; a click
// on a cell raises Click.
class Grid : public Control {
public:
    Grid(Form& form, const ControlDesign& design, QWidget* parent);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void setRows(int n);
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n);
    void setFixedCols(int n);
    QString textMatrix(int row, int col) const; // "" out of range
    bool setTextMatrix(int row, int col, const QString& text);
    int row() const { return row_; }
    int col() const { return col_; }
    bool setRow(int r);
    bool setCol(int c);
    QString text() const { return textMatrix(row_, col_); }
    void setText(const QString& t) { setTextMatrix(row_, col_, t); }
    double colWidth(int col) const;
    bool setColWidth(int col, double twips);
    double rowHeight(int row) const;
    bool setRowHeight(int row, double twips);
    // Removes every row below the fixed ones (Rows = FixedRows).
    void clearRows();
    // Adds a row with the cells separated by tabs; index < 0 appends.
    void addItem(const QString& tabbedCells, int index = -1);
    bool removeItem(int row);

    // The selected range (rows and columns, inclusive). Written by code it raises
    // nothing; the user's move to another cell raises SelChange.
    int selStartRow() const { return selStartRow_; }
    int selEndRow() const { return selEndRow_; }
    int selStartCol() const { return selStartCol_; }
    int selEndCol() const { return selEndCol_; }
    bool setSelStartRow(int r);
    bool setSelEndRow(int r);
    bool setSelStartCol(int c);
    bool setSelEndCol(int c);

    // A data-bound grid shows count rows below the fixed ones, each read from source
    // only when it is shown or asked for (the table view over a record set). An empty
    // source returns the grid to rows of its own.
    void bindRows(int count, std::function<QStringList(int row)> source);

    // Name of the data control a data-bound grid is bound to ("" for none).
    QString dataSource() const { return dataSource_; }
    void setDataSource(const QString& name) { dataSource_ = name; }

    // Cells the user may change in place (the data-bound grid's AllowUpdate).
    bool allowUpdate() const { return allowUpdate_; }
    void setAllowUpdate(bool on);
    // The user changes a cell (automation: as if typed and confirmed); false when the
    // grid takes no edits, the cell is fixed or out of range. Raises AfterColEdit.
    bool editCell(int row, int col, const QString& text);

    std::function<void()> onRowColChange;
    std::function<void()> onSelChange;
    std::function<void(int ColIndex)> onAfterColEdit;

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    // Clicks the cell (user): Row/Col move, RowColChange if they changed, then Click.
    void clickCell(int row, int col);
    void applyDesign(const ControlDesign& design) override;

private:
    QTableView* table() const;
    void reshape();
    void paintFixed();
    void showSelection();
    void showCurrent();
    class GridModel* model_ = nullptr;
    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1, row_ = 1, col_ = 1;
    bool allowUpdate_ = false;
    QString dataSource_;
    int selStartRow_ = 1, selEndRow_ = 1, selStartCol_ = 1, selEndCol_ = 1;
};

} // namespace plat::forms
