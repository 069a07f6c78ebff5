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
    qint64 waited = 0;
    quint64 number = 0;
    int scopes = 0; // handlers (and work outside them) running
    int asking = 0; // questions, dialogs and windows shown modally open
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
    c.since.start();
    c.waited = 0;
    ++c.number;
}

// The window's event loop tells when it waits for the user: the stretch is over.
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
    counted_ = true;
    ++current().scopes;
    if (current().on)
        return;
    begin();
    began_ = true;
}

UserAction::Scope::~Scope() {
    if (counted_)
        --current().scopes;
    if (began_)
        current().on = false;
}

UserAction::AskUser::AskUser() {
    if (!onWindowThread())
        return;
    current().on = false;
    ++current().asking;
}

UserAction::AskUser::~AskUser() {
    if (onWindowThread())
        --current().asking;
    // The answer returns into the handler that asked: what it does now is work of its own.
    if (onWindowThread() && current().scopes > 0)
        begin();
}

bool UserAction::askingUser() {
    return onWindowThread() && current().asking > 0;
}

qint64 UserAction::elapsedMs() {
    if (!onWindowThread())
        return -1;
    watchEventLoop();
    return current().on ? current().since.elapsed() : -1;
}

qint64 UserAction::waitedMs() {
    return onWindowThread() && current().on ? current().waited : 0;
}

void UserAction::noteWaited(qint64 ms) {
    if (onWindowThread() && current().on)
        current().waited += ms;
}

quint64 UserAction::stretch() {
    if (!onWindowThread())
        return 0;
    watchEventLoop();
    return current().on ? current().number : 0;
}

} // namespace plat::sys
