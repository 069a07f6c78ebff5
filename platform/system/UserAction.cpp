#include "platform/system/UserAction.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>

namespace plat::sys {

namespace {

// Read and written on the window thread only.
struct Current {
    bool on = false;
    bool waited = false; // the loop waited for the user since the last action
    QElapsedTimer since;
    QPointer<QAbstractEventDispatcher> watched;
};

Current& current() {
    static Current c;
    return c;
}

bool onWindowThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void begin() {
    Current& c = current();
    c.on = true;
    c.waited = false;
    c.since.start();
}

// The window's event loop tells when it waits for the user and when it wakes again.
void watchEventLoop() {
    Current& c = current();
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    if (!d || c.watched == d)
        return;
    c.watched = d;
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] {
        current().on = false;
        current().waited = true;
    });
    QObject::connect(d, &QAbstractEventDispatcher::awake, d, [] {
        // Only a wake after a wait for the user: a loop turned inside an action (DoEvents)
        // goes on with that action.
        if (current().waited && !current().on)
            begin();
    });
}

} // namespace

UserAction::Scope::Scope() {
    if (!onWindowThread())
        return;
    watchEventLoop();
    if (current().on)
        return;
    begin();
    began_ = true;
}

UserAction::Scope::~Scope() {
    if (began_)
        current().on = false;
}

qint64 UserAction::elapsedMs() {
    if (!onWindowThread())
        return -1;
    watchEventLoop();
    return current().on ? current().since.elapsed() : -1;
}

} // namespace plat::sys
