/*
 * Keeps the grid's shape, current cell and selection in its own fields and pushes them to a
 * GridModel and a table view. Changes of size go through reshape(), which resizes the model, pulls
 * the current cell back into range and marks the fixed cells again; adding, removing and binding
 * rows change the model directly and then bring rows_ into line. The user's clicks arrive in
 * clickCell() and in-place edits in onEdited, and these raise the events. Moves made by code go
 * through showCurrent() and showSelection(), which raise nothing.
 */
#include "platform/forms/Grid.h"

#include "platform/forms/GridModel.h"
#include "platform/forms/PropertyName.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableView>

namespace plat::forms {

Grid::Grid(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, new QTableView(parent)) {
    // The widget is the model's parent and deletes it, so the model must not be deleted here.
    model_ = new GridModel(widget_);
    table()->setModel(model_);
    // Fixed rows and columns are cells of the grid, as in the old grid, not Qt headers.
    table()->horizontalHeader()->hide();
    table()->verticalHeader()->hide();
    table()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table()->setSelectionMode(QAbstractItemView::ContiguousSelection);
    QObject::connect(table(), &QTableView::clicked, widget_,
                     [this](const QModelIndex& i) { clickCell(i.row(), i.column()); });
    // A cell the user edited in place; writes from code do not come through here.
    model_->onEdited = [this](int, int c) { raise("AfterColEdit", onAfterColEdit, c); };
    // The model starts with no cells; this gives it the default 2 by 2 shape with one fixed row
    // and column.
    reshape();
}

QTableView* Grid::table() const {
    return static_cast<QTableView*>(widget_);
}

void Grid::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    // Rows as high as the cell font's text and a little room, as the old grid drew them;
    // the view's own default is twice that and shows half the rows.
    QHeaderView* rows = table()->verticalHeader();
    // The header's own minimum could otherwise keep rows taller than the size set next.
    rows->setMinimumSectionSize(1);
    // A font 16 pixels high gives rows of 20.
    rows->setDefaultSectionSize(QFontMetrics(widget_->font()).height() + 4);
}

void Grid::reshape() {
    model_->resize(rows_, cols_);
    // The inner max keeps the upper bound at 0 when there are no rows, as clamp needs bounds in
    // order. With row 7 current, a cut to 5 rows makes row 4 current.
    row_ = std::clamp(row_, 0, std::max(0, rows_ - 1));
    col_ = std::clamp(col_, 0, std::max(0, cols_ - 1));
    paintFixed();
}

void Grid::paintFixed() {
    model_->setFixed(fixedRows_, fixedCols_, table()->palette().button());
}

void Grid::setRows(int n) {
    // The fixed rows stay: with FixedRows 1, a request for 0 rows leaves 1.
    rows_ = std::max(fixedRows_, std::max(0, n));
    reshape();
}

void Grid::setCols(int n) {
    cols_ = std::max(fixedCols_, std::max(0, n));
    reshape();
}

void Grid::setFixedRows(int n) {
    // Bounded by Rows, the reverse of setRows(), so the size stays the same and only the marking
    // of fixed cells is renewed.
    fixedRows_ = std::clamp(n, 0, rows_);
    paintFixed();
}

void Grid::setFixedCols(int n) {
    fixedCols_ = std::clamp(n, 0, cols_);
    paintFixed();
}

QString Grid::textMatrix(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        return {};
    return model_->text(r, c);
}

bool Grid::setTextMatrix(int r, int c, const QString& text) {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        return false;
    model_->setText(r, c, text);
    return true;
}

void Grid::setAllowUpdate(bool on) {
    allowUpdate_ = on;
    // The triggers decide which actions of the user open an editor, the model's flag which cells
    // accept one; both must change together.
    table()->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed
                                : QAbstractItemView::NoEditTriggers);
    model_->setEditable(on);
}

bool Grid::editCell(int r, int c, const QString& text) {
    if (!allowUpdate_ || r < fixedRows_ || c < fixedCols_ || r >= rows_ || c >= cols_)
        return false;
    // The move comes first, as with a real user, so RowColChange, SelChange and Click are raised
    // before the text changes.
    clickCell(r, c);
    model_->setData(model_->index(r, c), text, Qt::EditRole); // as the user's edit: raises AfterColEdit
    return true;
}

void Grid::showCurrent() {
    // The selection model is silenced while code moves the current cell; NoUpdate leaves the
    // selected range as it was.
    const QSignalBlocker quiet(table()->selectionModel());
    table()->selectionModel()->setCurrentIndex(model_->index(row_, col_), QItemSelectionModel::NoUpdate);
}

bool Grid::setRow(int r) {
    if (r < 0 || r >= rows_)
        return false;
    row_ = r;
    showCurrent();
    return true;
}

bool Grid::setCol(int c) {
    if (c < 0 || c >= cols_)
        return false;
    col_ = c;
    showCurrent();
    return true;
}

double Grid::colWidth(int c) const {
    return c >= 0 && c < cols_ ? toTwips(table()->columnWidth(c)) : 0;
}

bool Grid::setColWidth(int c, double twips) {
    if (c < 0 || c >= cols_)
        return false;
    table()->setColumnWidth(c, std::max(0, toPixels(twips)));
    // A width of 0 or less hides the column, and a later positive width shows it again.
    table()->setColumnHidden(c, twips <= 0);
    return true;
}

double Grid::rowHeight(int r) const {
    return r >= 0 && r < rows_ ? toTwips(table()->rowHeight(r)) : 0;
}

bool Grid::setRowHeight(int r, double twips) {
    if (r < 0 || r >= rows_)
        return false;
    table()->setRowHeight(r, std::max(0, toPixels(twips)));
    return true;
}

void Grid::clearRows() {
    setRows(fixedRows_);
}

void Grid::addItem(const QString& tabbedCells, int index) {
    // An index past the end appends as a negative one does: with 5 rows, index 9 inserts at 5.
    const int at = index < 0 || index > rows_ ? rows_ : index;
    model_->insertRow(at, tabbedCells.split(QLatin1Char('\t')));
    ++rows_;
}

bool Grid::removeItem(int r) {
    // Refused when no more rows are left than are fixed, so Rows does not fall below FixedRows.
    if (r < 0 || r >= rows_ || rows_ <= fixedRows_)
        return false;
    model_->removeRow(r);
    --rows_;
    // When the last of 5 rows goes while row 4 is current, row 3 becomes current.
    row_ = std::min(row_, rows_ - 1);
    return true;
}

void Grid::bindRows(int count, std::function<QStringList(int row)> source) {
    // Noted before the move below, after which source can no longer be asked whether it was empty.
    const bool bound = bool(source);
    model_->bind(count, std::move(source));
    // Read back from the model, which adds the fixed rows: FixedRows 1 and a count of 100 give
    // 101.
    rows_ = model_->rowCount();
    if (!bound)
        reshape();
    row_ = std::clamp(row_, 0, std::max(0, rows_ - 1));
}

void Grid::clickCell(int r, int c) {
    if (r != row_ || c != col_) {
        row_ = std::clamp(r, 0, rows_ - 1);
        col_ = std::clamp(c, 0, cols_ - 1);
        // A move to another cell shrinks the selection to that one cell.
        selStartRow_ = selEndRow_ = row_;
        selStartCol_ = selEndCol_ = col_;
        showCurrent();
        showSelection();
        // Raised only after all fields and the view are up to date, so a handler that reads Row,
        // Col or the selection finds the new cell. A click on the current cell skips this and
        // raises just Click.
        raise("RowColChange", onRowColChange);
        raise("SelChange", onSelChange);
    }
    raise("Click", onClick);
}

namespace {
bool inRange(int v, int count) {
    return v >= 0 && v < count;
}
} // namespace

// Out of range, this and the other three selection setters refuse and keep the old bound instead
// of clamping it.
bool Grid::setSelStartRow(int r) {
    if (!inRange(r, rows_))
        return false;
    selStartRow_ = r;
    showSelection();
    return true;
}

bool Grid::setSelEndRow(int r) {
    if (!inRange(r, rows_))
        return false;
    selEndRow_ = r;
    showSelection();
    return true;
}

bool Grid::setSelStartCol(int c) {
    if (!inRange(c, cols_))
        return false;
    selStartCol_ = c;
    showSelection();
    return true;
}

bool Grid::setSelEndCol(int c) {
    if (!inRange(c, cols_))
        return false;
    selEndCol_ = c;
    showSelection();
    return true;
}

// Start may lie after end: start row 5 and end row 2 select rows 2 to 5, while the fields keep the
// values as written.
void Grid::showSelection() {
    QItemSelectionModel* sel = table()->selectionModel();
    const QSignalBlocker quiet(sel);
    const QItemSelection range(
        model_->index(std::min(selStartRow_, selEndRow_), std::min(selStartCol_, selEndCol_)),
        model_->index(std::max(selStartRow_, selEndRow_), std::max(selStartCol_, selEndCol_)));
    sel->select(range, QItemSelectionModel::ClearAndSelect);
    // With its signals blocked the selection model does not tell the view to repaint, so that is
    // asked for here.
    table()->viewport()->update();
}

// Without an index the default -1 reaches the cell properties: ColWidth and RowHeight then give 0,
// and TextMatrix "".
QVariant Grid::get(const QString& p, int index) const {
    if (is(p, "Rows"))
        return rows_;
    if (is(p, "Cols"))
        return cols_;
    if (is(p, "FixedRows"))
        return fixedRows_;
    if (is(p, "FixedCols"))
        return fixedCols_;
    if (is(p, "Row"))
        return row_;
    if (is(p, "Col"))
        return col_;
    if (is(p, "Text"))
        return text();
    if (is(p, "AllowUpdate"))
        return allowUpdate_;
    if (is(p, "DataSource"))
        return dataSource_;
    if (is(p, "SelStartRow"))
        return selStartRow_;
    if (is(p, "SelEndRow"))
        return selEndRow_;
    if (is(p, "SelStartCol"))
        return selStartCol_;
    if (is(p, "SelEndCol"))
        return selEndCol_;
    if (is(p, "ColWidth"))
        return colWidth(index);
    if (is(p, "RowHeight"))
        return rowHeight(index);
    // TextMatrix by one number: row * Cols + column.
    if (is(p, "TextMatrix") && cols_ > 0)
        return textMatrix(index / cols_, index % cols_);
    return Control::get(p, index);
}

// Row, Col, the selection bounds and the indexed properties return false when out of range. Rows,
// Cols and the fixed counts are clamped instead, so false there means the value was no number.
// With 3 columns, TextMatrix index 7 is row 2, column 1.
bool Grid::set(const QString& p, const QVariant& v, int index) {
    bool ok = true;
    if (is(p, "Rows"))
        setRows(v.toInt(&ok));
    else if (is(p, "Cols"))
        setCols(v.toInt(&ok));
    else if (is(p, "FixedRows"))
        setFixedRows(v.toInt(&ok));
    else if (is(p, "FixedCols"))
        setFixedCols(v.toInt(&ok));
    else if (is(p, "Row"))
        return setRow(v.toInt());
    else if (is(p, "Col"))
        return setCol(v.toInt());
    else if (is(p, "Text"))
        setText(v.toString());
    else if (is(p, "AllowUpdate"))
        setAllowUpdate(v.toBool());
    else if (is(p, "DataSource"))
        setDataSource(v.toString());
    else if (is(p, "SelStartRow"))
        return setSelStartRow(v.toInt());
    else if (is(p, "SelEndRow"))
        return setSelEndRow(v.toInt());
    else if (is(p, "SelStartCol"))
        return setSelStartCol(v.toInt());
    else if (is(p, "SelEndCol"))
        return setSelEndCol(v.toInt());
    else if (is(p, "ColWidth"))
        return setColWidth(index, v.toDouble());
    else if (is(p, "RowHeight"))
        return setRowHeight(index, v.toDouble());
    else if (is(p, "TextMatrix") && cols_ > 0)
        return setTextMatrix(index / cols_, index % cols_, v.toString());
    else
        return Control::set(p, v, index);
    return ok;
}

} // namespace plat::forms
