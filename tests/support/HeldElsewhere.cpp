/*
 * Drives the file holder program as a child process, so that the locks a test meets really belong
 * to another process. Requests go to the child's input as lines and its answers come back as
 * lines, each wait limited to 30 seconds; the destructors end the child through its input and kill
 * it if it does not go. WindowStall and stallOf measure the longest time the event loop stood
 * still during an action.
 */
#include "tests/support/HeldElsewhere.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace suite::test {

namespace {

// These words are compared literally by the holder program, so both sides must change together.
const char* word(HeldElsewhere::How how) {
    switch (how) {
    case HeldElsewhere::How::Writing:
        return "writing";
    case HeldElsewhere::How::Reserved:
        return "reserved";
    case HeldElsewhere::How::Compacting:
        return "compacting";
    }
    return "";
}

} // namespace

HeldElsewhere::HeldElsewhere(const QString& path, How how) {
    process_.start(QStringLiteral(SUITE_FILE_HOLDER), {path, QString::fromLatin1(word(how))});
    // Output may arrive in pieces, so it is gathered up to a line end. A "fail" line ends the loop
    // too and leaves holds_ false.
    while (!said_.contains('\n') && process_.waitForReadyRead(30000))
        said_ += process_.readAllStandardOutput();
    holds_ = said_.startsWith("ready");
}

HeldElsewhere::~HeldElsewhere() {
    release();
}

// May be called before the destructor calls it again: a child that has ended is left alone.
void HeldElsewhere::release() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.write("go\n");
    process_.closeWriteChannel();
    if (!process_.waitForFinished(30000))
        process_.kill();
    holds_ = false;
}

// Gives "free", "locked" or a "fail" line, and an empty string when the child said nothing in
// time.
QString otherProgramTriesToWrite(const QString& path) {
    QProcess process;
    process.start(QStringLiteral(SUITE_FILE_HOLDER), {path, QStringLiteral("try-writing")});
    if (!process.waitForFinished(30000))
        process.kill();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

namespace {

QByteArray lineFrom(QProcess& process) {
    QByteArray said;
    // Bytes already buffered are looked at first: waitForReadyRead waits for new data only and
    // could sit out its 30 seconds with the answer already there.
    while (!said.contains('\n') && (process.bytesAvailable() > 0 || process.waitForReadyRead(30000)))
        said += process.readLine();
    return said.trimmed();
}

} // namespace

PlainSqlProgram::PlainSqlProgram(const QString& path) {
    process_.start(QStringLiteral(SUITE_FILE_HOLDER), {path, QStringLiteral("plain-sql")});
    const QByteArray said = lineFrom(process_);
    ready_ = said == "ready";
    EXPECT_TRUE(ready_) << said.constData();
}

PlainSqlProgram::~PlainSqlProgram() {
    process_.write("\n");
    process_.closeWriteChannel();
    if (!process_.waitForFinished(30000))
        process_.kill();
}

// The statement must be one line of at most 1022 bytes, as the child reads into a buffer of 1024;
// an empty one ends the child.
QString PlainSqlProgram::run(const QString& sql) {
    process_.write(sql.toUtf8() + '\n');
    return QString::fromUtf8(lineFrom(process_));
}

void PlainSqlProgram::cutOff() {
    // No answer follows this line, so the end of the process is awaited instead.
    process_.write(".cut\n");
    process_.closeWriteChannel();
    if (!process_.waitForFinished(30000))
        process_.kill();
}

TakesAndLetsGo::TakesAndLetsGo(const QString& path) : path_(QFileInfo(path).canonicalFilePath()) {
    process_.start(QStringLiteral(SUITE_FILE_HOLDER), {path, QStringLiteral("on-request")});
    EXPECT_TRUE(answered("ready")) << said().toStdString();
}

TakesAndLetsGo::~TakesAndLetsGo() {
    process_.write("go\n");
    process_.closeWriteChannel();
    if (!process_.waitForFinished(30000))
        process_.kill();
}

void TakesAndLetsGo::takeAtEachRead(HeldElsewhere::How how, int ms) {
    // The callback uses this object and returns only once the child holds the file or has failed
    // to take it.
    probe_.emplace(
        [this, how, ms](const QString& read, plat::db::BeforeRead::Read) {
            // What reads the file beside the window (its index upkeep) keeps the window turning.
            if (QThread::currentThread() == qApp->thread() && QFileInfo(read).canonicalFilePath() == path_) {
                EXPECT_TRUE(take(how, ms)) << said().toStdString();
            }
        },
        plat::db::BeforeRead::Waits::Usual);
}

bool TakesAndLetsGo::answered(const QByteArray& what) {
    said_.clear();
    while (!said_.contains('\n') && process_.waitForReadyRead(30000))
        said_ += process_.readAllStandardOutput();
    return said_.startsWith(what);
}

// The child sleeps through a hold before it reads its next line, so a second take right after one
// of 300 ms is answered only once those have passed.
bool TakesAndLetsGo::take(HeldElsewhere::How how, int ms) {
    process_.write(QByteArray(word(how)) + ' ' + QByteArray::number(ms) + '\n');
    if (!answered("held"))
        return false;
    ++takes_;
    return true;
}

struct WindowStall::Ticks {
    QTimer timer;
    QElapsedTimer since;
    qint64 longest = 0;
};

WindowStall::WindowStall() : ticks_(new Ticks) {
    ticks_->timer.setTimerType(Qt::PreciseTimer);
    ticks_->timer.setInterval(5);
    // A timer cannot fire while the loop is blocked: an action of 200 ms shows up as a gap of
    // about 200 instead of the usual 5.
    QObject::connect(&ticks_->timer, &QTimer::timeout,
                     [t = ticks_] { t->longest = std::max(t->longest, t->since.restart()); });
    ticks_->since.start();
    ticks_->timer.start();
}

WindowStall::~WindowStall() {
    delete ticks_;
}

qint64 WindowStall::longestMs() const {
    // The gap still open counts too: an action that has not given the loop back yet.
    return std::max(ticks_->longest, ticks_->since.elapsed());
}

qint64 stallOf(const std::function<void()>& act) {
    WindowStall stall;
    bool done = false;
    // Started from the loop, so that the ticks before and after enclose the action. The deadline
    // is checked only between turns and does not interrupt an action that blocks.
    QTimer::singleShot(0, [&] {
        act();
        done = true;
    });
    const QDeadlineTimer deadline(60000);
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(done) << "the action did not end within a minute";
    return stall.longestMs();
}

} // namespace suite::test
