#pragma once

#include "platform/db/DatabaseCompaction.h"
#include "platform/forms/Application.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <optional>

namespace suite::test {

// What the user sees while a compaction works, taken once its copy is made: the pointer
// over the program, the notice window and its text, and how often the window (or a control
// on it) was drawn since fromNow() (the moment the last question closed).
class SeenWhileCompacting : public QObject {
public:
    // alsoAt: what else happens at each step (a disk filling up).
    explicit SeenWhileCompacting(QWidget& window,
                                 std::function<void(plat::db::DatabaseCompaction::Step)> alsoAt = {})
        : window_(window), step_([this, alsoAt](plat::db::DatabaseCompaction::Step step) {
              if (step == plat::db::DatabaseCompaction::Step::Copied)
                  take();
              if (alsoAt)
                  alsoAt(step);
          }) {
        qApp->installEventFilter(this);
    }
    ~SeenWhileCompacting() override { qApp->removeEventFilter(this); }

    void fromNow() { paints_ = 0; }
    // The text the notice window shows now, "" when none is loaded.
    static QString noticeNow() {
        const plat::forms::Form* m =
            plat::forms::Application::current().loadedByName(QStringLiteral("Message"));
        return m ? m->control(QStringLiteral("label1"))->get(QStringLiteral("Caption")).toString()
                 : QString();
    }

    bool taken = false;
    std::optional<Qt::CursorShape> cursor;
    bool noticeShown = false;
    QString notice;
    int drawn = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The window or a control on it: a control that covers it whole is drawn in its place.
        if (e->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == &window_ || window_.isAncestorOf(widget))
                ++paints_;
        }
        return false;
    }

private:
    void take() {
        taken = true;
        if (const QCursor* c = QApplication::overrideCursor())
            cursor = c->shape();
        if (plat::forms::Form* m =
                plat::forms::Application::current().loadedByName(QStringLiteral("Message"))) {
            noticeShown = m->isShown();
            notice = m->control(QStringLiteral("label1"))->get(QStringLiteral("Caption")).toString();
        }
        drawn = paints_;
    }

    QWidget& window_;
    int paints_ = 0;
    plat::db::DatabaseCompaction::AtStep step_;
};

} // namespace suite::test
