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
// over the program, the notice window and its text, and how often the window was drawn
// since fromNow() (the moment the last question closed).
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
        window_.installEventFilter(this);
    }
    ~SeenWhileCompacting() override { window_.removeEventFilter(this); }

    void fromNow() { paints_ = 0; }

    bool taken = false;
    std::optional<Qt::CursorShape> cursor;
    bool noticeShown = false;
    QString notice;
    int drawn = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == &window_ && e->type() == QEvent::Paint)
            ++paints_;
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
