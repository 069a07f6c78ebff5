#pragma once

#include "platform/forms/ListControl.h"

#include <QAbstractListModel>
#include <algorithm>

namespace plat::forms {

// Shows a list control's items in a Qt view without copying them: the view asks for the
// lines it draws (a list of lines from a source makes only those), and each change tells it
// only the rows that changed.
class ListModel : public QAbstractListModel {
public:
    ListModel(const ListControl& list, QObject* parent) : QAbstractListModel(parent), list_(list) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : list_.listCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= list_.listCount())
            return {};
        if (role == Qt::DisplayRole) {
            const ListControl::Line line = list_.line(index.row());
            // A line another program keeps from being read just now shows so.
            return line.read ? oneLine(line.text) : QStringLiteral("…");
        }
        if (role == Qt::EditRole || role == Qt::ToolTipRole)
            return list_.list(index.row());
        return {};
    }
    // An item shows on one row, as the old lists drew it, whatever line breaks it holds: each
    // break (a pair of CR and LF is one) shows as a blank. The item itself stays as it is.
    static QString oneLine(const QString& item) {
        const auto breaks = [](QChar c) {
            switch (c.unicode()) {
            case '\n':
            case '\r':
            case '\v':
            case '\f':
            case 0x0085:
            case 0x2028:
            case 0x2029:
                return true;
            default:
                return false;
            }
        };
        if (std::none_of(item.begin(), item.end(), breaks))
            return item;
        QString shown;
        shown.reserve(item.size());
        for (qsizetype i = 0; i < item.size(); ++i) {
            if (!breaks(item[i])) {
                shown += item[i];
                continue;
            }
            if (item[i] == QLatin1Char('\r') && i + 1 < item.size() && item[i + 1] == QLatin1Char('\n'))
                ++i;
            shown += QLatin1Char(' ');
        }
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
    const ListControl& list_;
};

} // namespace plat::forms
