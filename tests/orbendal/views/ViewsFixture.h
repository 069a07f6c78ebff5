#pragma once

#include "tests/orbendal/core/PlannerFixture.h"

#include "platform/forms/TextBox.h"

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

    // Real mouse input on a control, with the press and release apart.
    static void pressOn(plat::forms::Control& c, Qt::MouseButton b = Qt::LeftButton);
    static void releaseOn(plat::forms::Control& c, Qt::MouseButton b = Qt::LeftButton);
    static void moveOver(plat::forms::Control& c);
    // Press, move by `by` pixels with the button held, release.
    static void dragOn(QWidget* w, QPoint by);
    static void doubleClickOn(plat::forms::Control& c);
    // Empties a text box with the keyboard and types the text.
    static void retype(plat::forms::TextBox& box, const QString& text);
    // A key to the window that has the control (its key preview sees it first).
    static void keyTo(plat::forms::Control& c, int key);
};

} // namespace orbendal::test
