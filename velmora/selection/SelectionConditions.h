#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace velmora {

// The conditions of the selection: each says that one column matches one value. The list
// shows each as [column] LIKE 'value'; the filter applied makes the value a literal, so
// a quote or a pattern character in it matches itself.
class SelectionConditions {
public:
    static constexpr int kSlots = 30;

    int count() const { return int(items_.size()); }
    bool full() const { return count() >= kSlots; }
    // Appends a condition; false when all slots are taken.
    bool add(const QString& column, const QString& value);
    // Removes condition k; false when k names none.
    bool remove(int k);
    void clear() { items_.clear(); }

    // The value of condition k ("" when k names none).
    QString value(int k) const { return k >= 0 && k < count() ? items_[k].value : QString(); }
    // The line the window lists for condition k.
    QString line(int k) const;
    QStringList lines() const;
    // The filter of condition k alone, and of all conditions joined by " OR ".
    QString criterion(int k) const;
    QString criteria() const;

    // The line text of a condition: [column] LIKE 'value'.
    static QString lineFor(const QString& column, const QString& value);
    // The filter of a condition: [column] LIKE followed by the value as a literal.
    static QString criterionFor(const QString& column, const QString& value);

private:
    struct Item {
        QString column;
        QString value;
    };
    std::vector<Item> items_;
};

} // namespace velmora
