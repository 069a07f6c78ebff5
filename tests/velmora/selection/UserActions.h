#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

namespace velmora::test {

// What a user does, as real Qt events to the control's widget.
inline QWidget* target(plat::forms::Control& c) {
    if (auto* view = qobject_cast<QAbstractItemView*>(c.widget()))
        return view->viewport();
    return c.widget();
}

// Check and option boxes take a click on their box, at the left.
inline QPoint clickPoint(plat::forms::Control& c) {
    QWidget* w = target(c);
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        return QPoint(6, w->height() / 2);
    return w->rect().center();
}

inline void click(plat::forms::Control& c) {
    QTest::mouseClick(target(c), Qt::LeftButton, {}, clickPoint(c));
}

// A double click begins with a click.
inline void dblClick(plat::forms::Control& c) {
    QTest::mouseClick(target(c), Qt::LeftButton, {}, clickPoint(c));
    QTest::mouseDClick(target(c), Qt::LeftButton, {}, clickPoint(c));
}

inline QPoint rowPoint(plat::forms::ListBox& list, int row) {
    auto* view = qobject_cast<QAbstractItemView*>(list.widget());
    if (!view || row < 0 || row >= view->model()->rowCount())
        return {};
    // The user scrolls the row into sight first.
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    return view->visualRect(index).center();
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

// The pointer moves over the control without a button held.
inline void hover(plat::forms::Control& c) {
    c.mouseMove(0, 0, 30, 30);
}

} // namespace velmora::test
