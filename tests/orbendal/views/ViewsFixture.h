#pragma once

#include "tests/orbendal/core/PlannerFixture.h"

#include <QVariant>

namespace orbendal::test {

// The planner started on days whose every column a test chooses (null included); the
// clock stands at 14.03.2026 10:30, a Saturday.
class ViewsTest : public PlannerTest {
protected:
    struct Row {
        QString date;
        QVariant title = QStringLiteral("Titel");
        QString tipo = QStringLiteral("0000001");
        QVariant firma = QString(); // null: the day is listed as a separator
        QVariant changed = QStringLiteral("08:00:00");
        QVariant weekday = {}; // invalid: the date's weekday
        QString picture;
    };
    void makeRows(const QList<Row>& rows);
    // Starts the program and lets the first tick pass.
    void startPlanner();
    // Running number of the stored day of that date.
    qint64 numberOf(const QString& date) const;
};

} // namespace orbendal::test
