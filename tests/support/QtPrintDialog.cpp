/*
 * Works Qt's real print dialog from a test by clicks and keys. A modal dialog holds its caller in
 * a nested event loop, so the work is given to a polling timer started before the call that opens
 * the dialog, and it runs inside that loop. inQtsPrintDialog sets the dialog seam, opens the
 * dialog, hands it to the test's action and then leaves it by the chosen button. The remaining
 * public functions are steps for such an action and need the dialog, or its properties, on the
 * screen.
 */
#include "tests/support/QtPrintDialog.h"

#include "platform/forms/Application.h"
#include "platform/forms/QtDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace suite::test {

using plat::forms::CommonDialogKind;

bool WithQtsPrintDialog::commonDialog(CommonDialogKind kind, plat::forms::CommonDialogState& state) {
    return kind == CommonDialogKind::Printer ? plat::forms::QtDialogs().commonDialog(kind, state)
                                             : ScriptedDialogs::commonDialog(kind, state);
}

namespace {

// act, once, on the first modal window of type T that stands on the screen, looked for by look
// every 10 ms from now on.
template <typename T> void onceShown(QTimer& look, std::function<void(T&)> act) {
    // The connection ends with look, which the lambda holds by reference, so look must outlive the
    // blocking call that shows the window.
    QObject::connect(&look, &QTimer::timeout, [&look, act = std::move(act)] {
        auto* shown = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        // Stopped before act runs, so that no later tick can run act a second time if the window
        // still stands afterwards.
        look.stop();
        act(*shown);
    });
    look.start(10);
}

// Qt's question after "Drucken" stands in a loop of its own: answered by a click when the way
// out expects it, else "Nein" (or its only button) and a failure. True when Qt asked.
bool leaveWithOk(QDialogButtonBox& buttons, bool replace) {
    bool asked = false;
    QTimer look;
    // Started before the click on OK: that click returns only after the question has closed, too
    // late to begin looking.
    onceShown<QMessageBox>(look, [&](QMessageBox& box) {
        asked = true;
        // Null when the box has no Yes button; such a box is a failure even for Replace.
        QAbstractButton* yes = box.button(QMessageBox::Yes);
        if (replace && yes) {
            QTest::mouseClick(yes, Qt::LeftButton);
            return;
        }
        ADD_FAILURE() << "Qt's print dialog asked: " << box.text().toStdString();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    QTest::mouseClick(buttons.button(QDialogButtonBox::Ok), Qt::LeftButton);
    return asked;
}

} // namespace

bool inQtsPrintDialog(plat::forms::Application& app, const std::function<void()>& open,
                      const std::function<void(QPrintDialog&)>& act, LeaveTheDialog leave) {
    auto real = std::make_unique<WithQtsPrintDialog>();
    // TestBase::SetUp gives this handler only to its own seam, so the fresh one needs it again.
    real->onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    app.setDialogs(std::move(real));
    bool answered = false;
    QTimer look;
    onceShown<QPrintDialog>(look, [&](QPrintDialog& dialog) {
        act(dialog);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        // Without the reject() the dialog would keep its loop and open() would not return;
        // answered stays false.
        if (!buttons) {
            ADD_FAILURE() << "Qt's print dialog has other parts";
            dialog.reject();
            return;
        }
        answered = true;
        if (leave == LeaveTheDialog::Cancel) {
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return;
        }
        const bool replace = leave == LeaveTheDialog::Replace;
        // leaveWithOk stands first in the condition so that OK is clicked in both cases. Print
        // onto an existing file: Qt asks, the failure is recorded there, the dialog stays visible
        // and is cancelled below. Replace without a question: the failure is recorded here.
        if (!leaveWithOk(*buttons, replace) && replace)
            ADD_FAILURE() << "Qt's print dialog did not ask whether the file may be overwritten";
        // A question answered "Nein" leaves the dialog standing.
        if (dialog.isVisible())
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    // Runs with the timer already ticking. If no print dialog comes, look ends with this function
    // and answered is still false.
    open();
    return answered;
}

void chooseAPdfFile(QPrintDialog& dialog, const QString& pdf) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    // ASSERT_TRUE returns from this function only; the caller goes on, and inQtsPrintDialog still
    // leaves the dialog.
    ASSERT_TRUE(printers && file) << "Qt's print dialog has other parts";
    QTest::keyClick(printers, Qt::Key_End);
    // Selects the offered name, so that the typed one replaces it instead of being added to it.
    QTest::keyClick(file, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(file, pdf);
}

SelectionOffered selectionIn(QPrintDialog& dialog) {
    auto* selection = dialog.findChild<QRadioButton*>(QStringLiteral("printSelection"));
    if (!selection) {
        ADD_FAILURE() << "Qt's print dialog has other parts";
        return {};
    }
    // isVisible() is also false while a parent is hidden, so a button in a closed part of the
    // dialog counts as not offered; chosen is read independently of that.
    return {selection->isVisible() && selection->isEnabled(), selection->isChecked()};
}

void chooseAll(QPrintDialog& dialog) {
    auto* all = dialog.findChild<QRadioButton*>(QStringLiteral("printAll"));
    ASSERT_TRUE(all && all->isVisible() && all->isEnabled()) << "the dialog offers no choice of all";
    // Clicked near the left edge, at the indicator: a radio button takes clicks only on its
    // indicator and text, and the centre of a wide one can lie beyond both.
    QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(6, all->height() / 2));
}

void openTheOptions(QPrintDialog& dialog) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().endsWith(QStringLiteral(">>")))
            QTest::mouseClick(button, Qt::LeftButton);
}

void showTabOf(QTabWidget& tabs, QWidget& widget) {
    QTabBar* bar = tabs.tabBar();
    // Tries the tabs from the left and stops once the widget shows: for one on the third tab, i =
    // 0, 1 and 2 are clicked. A widget already visible costs no click.
    for (int i = 0; i < tabs.count() && !widget.isVisible(); ++i)
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    ASSERT_TRUE(widget.isVisible() && widget.isEnabled());
}

void inTheProperties(QPrintDialog& dialog, const std::function<void(QDialog&)>& act, bool confirm) {
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
    ASSERT_TRUE(button && button->isVisible() && button->isEnabled()) << "Qt's print dialog has other parts";
    bool done = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* properties = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The print dialog is a QDialog too and may still be the active modal window, so the type
        // alone, as in onceShown, would not tell the two apart.
        if (!properties || properties == &dialog || !properties->isVisible())
            return;
        look.stop();
        act(*properties);
        auto* buttons = properties->findChild<QDialogButtonBox*>();
        ASSERT_TRUE(buttons);
        done = true;
        QTest::mouseClick(buttons->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                          Qt::LeftButton);
    });
    look.start(10);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(done) << "the properties did not come";
}

QComboBox* queueOptionOffering(QDialog& properties, const QString& entry) {
    // The property marks the lists Qt made for the queue's own options; other lists with the same
    // entry are passed over. The first match wins, and the caller must expect nullptr.
    for (QComboBox* list : properties.findChildren<QComboBox*>())
        if (list->property("_q_ppd_option").isValid() && list->findText(entry) >= 0)
            return list;
    return nullptr;
}

} // namespace suite::test
