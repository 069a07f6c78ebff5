// Loaded into a started program (LD_PRELOAD): a user who follows the steps in the
// environment variable SUITE_USER_STEPS, one a line, with real events, and then lets the
// program end by itself. The program is the one a user starts, unchanged.
//
//   click Window.Control     a left click in the middle of the control
//   close Window             the close request the window system sends (close box, Alt+F4)
//   type Window.Control text the control's text selected and typed over
//   key Window Return        a key stroke to the window's control with the focus
//   answer Yes               the shown message box answered with that button
//
// Each step waits until a user could take it: the window shown, no other window modal
// before it, the control visible and enabled, the program in its event loop (not inside
// its start-up). Before each step it writes "user: step N: ..." to stderr. A message box
// no step expects is written to stderr and ends the process with status 3.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMetaEnum>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <qpa/qwindowsysteminterface.h>

namespace {

struct Step {
    QString verb, window, control, text;
    QString line;
};

QList<Step> steps;
int next = 0;

void say(const QString& text) {
    std::fprintf(stderr, "user: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

QList<Step> parse(const QString& script) {
    QList<Step> out;
    for (const QString& raw : script.split(u'\n', Qt::SkipEmptyParts)) {
        const QString line = raw.trimmed();
        Step s;
        s.line = line;
        s.verb = line.section(u' ', 0, 0);
        const QString target = line.section(u' ', 1, 1);
        s.text = line.section(u' ', 2);
        s.window = target.section(u'.', 0, 0);
        s.control = target.section(u'.', 1);
        out << s;
    }
    return out;
}

QWidget* shownWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

QMessageBox* shownMessageBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// The widget the step acts on, once a user could reach it; null until then.
QWidget* reachable(const Step& s) {
    // Outside an event loop the program is still starting: nothing takes input yet.
    if (QThread::currentThread()->loopLevel() == 0)
        return nullptr;
    if (s.verb == QLatin1String("answer"))
        return shownMessageBox();
    QWidget* window = shownWindow(s.window);
    if (!window)
        return nullptr;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window)
        return nullptr;
    if (s.control.isEmpty())
        return window;
    for (QWidget* c : window->findChildren<QWidget*>(s.control))
        if (c->isVisible() && c->isEnabled())
            return c;
    return nullptr;
}

Qt::Key keyNamed(const QString& name) {
    bool ok = false;
    const int key = QMetaEnum::fromType<Qt::Key>().keyToValue(("Key_" + name).toLatin1().constData(), &ok);
    return ok ? Qt::Key(key) : Qt::Key_unknown;
}

void act(const Step& s, QWidget* w) {
    if (s.verb == QLatin1String("click")) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    } else if (s.verb == QLatin1String("close")) {
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
            w->windowHandle());
    } else if (s.verb == QLatin1String("type")) {
        QTest::keyClick(w, Qt::Key_Home);
        QTest::keyClick(w, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(w, s.text);
    } else if (s.verb == QLatin1String("key")) {
        QWidget* focus = w->focusWidget() ? w->focusWidget() : w;
        QTest::keyClick(focus, keyNamed(s.control.isEmpty() ? s.text : s.control));
    } else if (s.verb == QLatin1String("answer")) {
        auto* box = static_cast<QMessageBox*>(w);
        const QMessageBox::StandardButton button = s.window == QLatin1String("Yes")      ? QMessageBox::Yes
                                                   : s.window == QLatin1String("No")     ? QMessageBox::No
                                                   : s.window == QLatin1String("Cancel") ? QMessageBox::Cancel
                                                                                         : QMessageBox::Ok;
        if (QAbstractButton* b = box->button(button))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            say("the message box has no button " + s.window);
    } else {
        say("unknown step: " + s.line);
    }
}

void poll() {
    if (next >= steps.size())
        return;
    const Step& s = steps[next];
    if (s.verb != QLatin1String("answer"))
        if (QMessageBox* box = shownMessageBox()) {
            say("unexpected message: " + box->text());
            std::_Exit(3);
        }
    QWidget* target = reachable(s);
    // The next look is due even while this step's action runs a window of its own.
    QTimer::singleShot(target ? 0 : 10, &poll);
    if (!target)
        return;
    ++next;
    say(QStringLiteral("step %1: %2").arg(next).arg(s.line));
    act(s, target);
}

void start() {
    const QString script = qEnvironmentVariable("SUITE_USER_STEPS");
    if (script.isEmpty())
        return;
    steps = parse(script);
    QTimer::singleShot(0, &poll);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
