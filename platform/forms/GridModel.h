#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QStringList>
#include <functional>
#include <unordered_map>
#include <vector>

namespace plat::forms {

// The cells of a grid for a Qt table view: texts by row, the fixed rows and columns in
// the button colour, editable cells when the grid takes edits. Rows may instead come
// from a source that is asked for each row only when the view shows it.
class GridModel : public QAbstractTableModel {
public:
    using RowSource = std::function<QStringList(int row)>;

    explicit GridModel(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void resize(int rows, int cols);
    void setFixed(int rows, int cols, const QBrush& fixedBrush);
    void setEditable(bool on) { editable_ = on; }
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    void insertRow(int row, const QStringList& cells);
    void removeRow(int row);
    // Rows below the fixed ones read from source; count of them. An empty source ends it.
    void bind(int count, RowSource source);

    // Called when the user has changed a cell in place.
    std::function<void(int row, int col)> onEdited;

private:
    const QStringList& boundRow(int row) const;
    std::vector<QStringList> cells_;
    int cols_ = 0;
    int fixedRows_ = 0, fixedCols_ = 0;
    QBrush fixedBrush_;
    bool editable_ = false;
    RowSource source_;
    int boundCount_ = 0;
    mutable std::unordered_map<int, QStringList> fetched_;
};

} // namespace plat::forms
