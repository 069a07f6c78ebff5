#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListBox.h"

#include <QAbstractItemView>
#include <QListWidget>
#include <QTest>

namespace velmora::test {

// What a user does, as real Qt events to the control's widget.
inline QWidget* target(plat::forms::Control& c) {
    if (auto* view = qobject_cast<QAbstractItemView*>(c.widget()))
        return view->viewport();
    return c.widget();
}

inline void click(plat::forms::Control& c) {
    QTest::mouseClick(target(c), Qt::LeftButton);
}

inline void dblClick(plat::forms::Control& c) {
    QTest::mouseDClick(target(c), Qt::LeftButton);
}

inline QPoint rowPoint(plat::forms::ListBox& list, int row) {
    auto* view = qobject_cast<QListWidget*>(list.widget());
    return view ? view->visualItemRect(view->item(row)).center() : QPoint();
}

inline void clickRow(plat::forms::ListBox& list, int row) {
    QTest::mouseClick(target(list), Qt::LeftButton, {}, rowPoint(list, row));
}

inline void dblClickRow(plat::forms::ListBox& list, int row) {
    QTest::mouseClick(target(list), Qt::LeftButton, {}, rowPoint(list, row));
    QTest::mouseDClick(target(list), Qt::LeftButton, {}, rowPoint(list, row));
}

inline void typeInto(plat::forms::Control& c, const QString& text) {
    c.widget()->setFocus();
    QTest::keyClicks(c.widget(), text);
}

inline void key(plat::forms::Control& c, Qt::Key k) {
    QTest::keyClick(c.widget(), k);
}

inline void hover(plat::forms::Control& c) {
    QTest::mouseMove(target(c), QPoint(2, 2));
}

} // namespace velmora::test
