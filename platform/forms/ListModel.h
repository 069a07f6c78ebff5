#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace plat::forms {

// Shows a list control's items in a Qt view without copying them: the view asks for the
// lines it draws, and each change tells it only the rows that changed.
class ListModel : public QAbstractListModel {
public:
    ListModel(const QStringList& items, QObject* parent) : QAbstractListModel(parent), items_(items) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(items_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= items_.size())
            return {};
        if (role == Qt::DisplayRole)
            return oneLine(items_.at(index.row()));
        if (role == Qt::EditRole || role == Qt::ToolTipRole)
            return items_.at(index.row());
        return {};
    }
    // An item shows on one row, as the old lists drew it, whatever line breaks it holds.
    static QString oneLine(const QString& item) {
        if (!item.contains(QLatin1Char('\n')) && !item.contains(QLatin1Char('\r')))
            return item;
        QString shown = item;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return shown;
    }

    void beginInsert(int row) { beginInsertRows({}, row, row); }
    void endInsert() { endInsertRows(); }
    void beginRemove(int row) { beginRemoveRows({}, row, row); }
    void endRemove() { endRemoveRows(); }
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    void changed(int row) { emit dataChanged(index(row), index(row)); }

private:
    const QStringList& items_;
};

} // namespace plat::forms
