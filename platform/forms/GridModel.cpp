/*
 * Serves cell texts from two stores: cells_ holds the grid's own rows, and while a source is set
 * it holds just the fixed ones, the rest coming through boundRow(). Row numbers count from the top
 * of the whole grid, fixed rows included. Changes of shape stand between Qt's begin and end calls,
 * which the attached view needs to keep its indexes right.
 */
#include "platform/forms/GridModel.h"

namespace plat::forms {

int GridModel::rowCount(const QModelIndex& parent) const {
    // Qt asks this of a flat table: a cell has no rows beneath it.
    if (parent.isValid())
        return 0;
    return source_ ? fixedRows_ + boundCount_ : int(cells_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

const QStringList& GridModel::boundRow(int row) const {
    // A fetched row is kept until the next bind(), so the source is asked once for it. With one
    // fixed row, grid row 5 asks for source row 4.
    auto it = fetched_.find(row);
    if (it == fetched_.end())
        it = fetched_.emplace(row, source_(row - fixedRows_)).first;
    return it->second;
}

QString GridModel::text(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= cols_)
        return {};
    const QStringList& cells = source_ && row >= fixedRows_ ? boundRow(row) : cells_[size_t(row)];
    // A row's list may be shorter than the column count; the cells it lacks read as empty.
    return col < cells.size() ? cells[col] : QString();
}

void GridModel::setText(int row, int col, const QString& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= cols_)
        return;
    // For a bound row this changes the kept copy, not the source; the next bind() drops it.
    QStringList& cells =
        source_ && row >= fixedRows_ ? const_cast<QStringList&>(boundRow(row)) : cells_[size_t(row)];
    while (cells.size() <= col)
        cells.append(QString());
    cells[col] = text;
    emit dataChanged(index(row, col), index(row, col));
}

QVariant GridModel::data(const QModelIndex& i, int role) const {
    if (!i.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(i.row(), i.column());
    case Qt::BackgroundRole:
        if (i.row() < fixedRows_ || i.column() < fixedCols_)
            return fixedBrush_;
        return {};
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& i, const QVariant& value, int role) {
    if (!i.isValid() || role != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable))
        return false;
    setText(i.row(), i.column(), value.toString());
    // Only this path reports an edit; setText() called by code does not.
    if (onEdited)
        onEdited(i.row(), i.column());
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& i) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_ && i.row() >= fixedRows_ && i.column() >= fixedCols_)
        f |= Qt::ItemIsEditable;
    return f;
}

void GridModel::resize(int rows, int cols) {
    beginResetModel();
    // rows counts the fixed ones too: 11 rows with 1 fixed leave 10 bound and 1 in cells_.
    if (source_)
        boundCount_ = std::max(0, rows - fixedRows_);
    cells_.resize(size_t(std::max(0, source_ ? std::min(rows, fixedRows_) : rows)));
    cols_ = std::max(0, cols);
    endResetModel();
}

void GridModel::setFixed(int rows, int cols, const QBrush& fixedBrush) {
    fixedRows_ = rows;
    fixedCols_ = cols;
    fixedBrush_ = fixedBrush;
    // An empty grid has no corner cells to name in the signal.
    if (rowCount() > 0 && cols_ > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, cols_ - 1), {Qt::BackgroundRole});
}

void GridModel::insertRow(int row, const QStringList& cells) {
    row = std::clamp(row, 0, int(cells_.size()));
    beginInsertRows({}, row, row);
    // Texts beyond the last column are dropped.
    cells_.insert(cells_.begin() + row, cells.mid(0, cols_));
    endInsertRows();
}

void GridModel::removeRow(int row) {
    if (row < 0 || row >= int(cells_.size()))
        return;
    beginRemoveRows({}, row, row);
    cells_.erase(cells_.begin() + row);
    endRemoveRows();
}

void GridModel::bind(int count, RowSource source) {
    beginResetModel();
    source_ = std::move(source);
    boundCount_ = source_ ? std::max(0, count) : 0;
    fetched_.clear();
    if (source_)
        cells_.resize(size_t(std::min<int>(int(cells_.size()), fixedRows_)));
    endResetModel();
}

} // namespace plat::forms
