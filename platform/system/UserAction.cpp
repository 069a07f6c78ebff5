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

// The window's event loop tells when it waits for the user: the action is over.
void watchEventLoop() {
    Current& c = current();
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    if (!d || c.watched == d)
        return;
    c.watched = d;
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] { current().on = false; });
}

} // namespace

UserAction::Scope::Scope() {
    if (!onWindowThread())
        return;
    watchEventLoop();
    if (current().on)
        return;
    current().on = true;
    current().since.start();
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
