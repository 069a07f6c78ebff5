/*
 * Plays the modem's side of a pseudo-terminal. A reader thread polls the master end, echoes the
 * bytes if asked, joins them into lines at each CR, and passes each line through handle() to
 * answer(), whose text goes back out by write(). Test threads change the replies and read the
 * recorded lines under mutex_, while writeMutex_ keeps their output and the reader's from mixing.
 * No write happens with mutex_ held, and pending_ belongs to the reader thread alone.
 */
#include "platform/comm/ModemSimulator.h"

#include <QElapsedTimer>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace plat::comm {

namespace {

// A "+" is not in the set, so "AT+X" is answered "ERROR" unless setReply() has an entry for it.
bool isCommandChar(QChar c) {
    return c.isLetterOrNumber() || QStringLiteral("&=?,.;#*!@ ").contains(c);
}

} // namespace

ModemSimulator::ModemSimulator() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        return;
    // A failure here or below puts master_ back to -1 and starts no thread; write() and settle()
    // then return at once.
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        ::close(master_);
        master_ = -1;
        return;
    }
    char name[256] = {};
    if (ptsname_r(master_, name, sizeof name) != 0) {
        ::close(master_);
        master_ = -1;
        return;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    // Holding the other end open keeps the master from hanging up between port opens, and
    // raw mode keeps the line discipline from echoing or changing anything.
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ >= 0) {
        termios t{};
        if (tcgetattr(slave_, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(slave_, TCSANOW, &t);
        }
    }
    // The thread starts last because run() uses master_ without a lock.
    thread_ = std::thread([this] { run(); });
}

ModemSimulator::~ModemSimulator() {
    // The reader must be joined before the descriptors close, or it could poll a closed one. Its
    // poll lasts at most 10 ms, so the join is short.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

void ModemSimulator::setDialOutcome(DialOutcome outcome) {
    std::lock_guard lock(mutex_);
    outcome_ = outcome;
}

void ModemSimulator::setConnectText(const QString& text) {
    std::lock_guard lock(mutex_);
    connectText_ = text;
}

void ModemSimulator::setReply(const QString& commandLine, const QString& reply) {
    std::lock_guard lock(mutex_);
    // The key is trimmed and upper-cased just as answer() does with the line, so "at&f " and
    // "AT&F" share one entry and a later reply replaces the earlier.
    replies_.insert(commandLine.trimmed().toUpper(), reply);
}

void ModemSimulator::setEcho(bool on) {
    std::lock_guard lock(mutex_);
    echo_ = on;
}

void ModemSimulator::ring() {
    send(QStringLiteral("\r\nRING\r\n"));
}

void ModemSimulator::send(const QString& text) {
    write(text.toLatin1());
}

void ModemSimulator::settle() const {
    if (master_ < 0)
        return;
    // Idle once nothing waits on the master and the reader holds nothing it has not handled;
    // the reader marks itself before it reads, so no byte falls between the two checks.
    QElapsedTimer timer;
    timer.start();
    // After two seconds the wait gives up silently, so a busy line cannot hang a test. An
    // unfinished line in pending_ does not count as busy.
    while (timer.elapsed() < 2000) {
        pollfd p{master_, POLLIN, 0};
        const bool waiting = ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
        if (!waiting && !reading_)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

QStringList ModemSimulator::commands() const {
    settle();
    std::lock_guard lock(mutex_);
    return commands_;
}

bool ModemSimulator::waitForCommands(int count, int timeoutMs) const {
    QElapsedTimer timer;
    timer.start();
    // The count is the total since construction, not the lines still to come: to wait for one
    // more, pass the present size plus one.
    while (commands().size() < count) {
        if (timer.elapsed() > timeoutMs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void ModemSimulator::write(const QByteArray& data) {
    if (master_ < 0)
        return;
    // Held over the whole loop, so a RING from a test thread cannot land inside a reply that takes
    // several writes.
    std::lock_guard lock(writeMutex_);
    qsizetype done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(master_, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

void ModemSimulator::run() {
    char buf[256];
    while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        int r = ::poll(&p, 1, 10);
        if (r <= 0 || !(p.revents & POLLIN)) {
            // Poll reports a hangup or error at once, without POLLIN; the pause keeps the loop
            // from spinning.
            if (r > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        reading_ = true;
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) {
            reading_ = false;
            continue;
        }
        QByteArray data(buf, n);
        bool echo;
        {
            // The setting is read before the lines are handled, so "ATE1" itself is not echoed but
            // the bytes read after it are.
            std::lock_guard lock(mutex_);
            echo = echo_;
        }
        if (echo)
            write(data);
        // A line may come in pieces: "AT" and then "Z" with its CR make one "ATZ".
        pending_ += data;
        qsizetype cr;
        while ((cr = pending_.indexOf('\r')) >= 0) {
            // Dropping LF lets a sender end lines with CR LF; otherwise the LF would lead the next
            // line.
            QString line = QString::fromLatin1(pending_.left(cr)).remove(QLatin1Char('\n'));
            pending_.remove(0, cr + 1);
            if (!line.trimmed().isEmpty())
                handle(line);
        }
        // Cleared only after every full line is recorded and answered, so settle() returning early
        // means the replies are written too.
        reading_ = false;
    }
}

void ModemSimulator::handle(const QString& line) {
    QString reply;
    {
        // The lock ends with this block because answer() takes the same non-recursive mutex again.
        std::lock_guard lock(mutex_);
        commands_.append(line);
    }
    reply = answer(line);
    // An empty reply sends nothing at all, so setReply() with an empty text makes the modem stay
    // silent on that line.
    if (!reply.isEmpty())
        write(QStringLiteral("\r\n%1\r\n").arg(reply).toLatin1());
}

QString ModemSimulator::answer(const QString& line) {
    std::lock_guard lock(mutex_);
    const QString upper = line.trimmed().toUpper();
    // Fixed replies come before any parsing: one for "ATE1" leaves echo_ as it was, and one for a
    // line without "AT" replaces the "ERROR".
    if (auto it = replies_.constFind(upper); it != replies_.constEnd())
        return *it;
    if (!upper.startsWith(QLatin1String("AT")))
        return QStringLiteral("ERROR");
    const QString body = upper.mid(2);
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (!isCommandChar(c))
            return QStringLiteral("ERROR");
        if (c == QLatin1Char('E') && i + 1 < body.size() && body[i + 1].isDigit())
            echo_ = body[i + 1] == QLatin1Char('1');
        // A D anywhere ends the walk, so "ATX3DT123" dials and the characters after the D are not
        // checked.
        if (c == QLatin1Char('D')) {
            // The rest of the line is the number; ";" returns to command mode at once.
            if (body.trimmed().endsWith(QLatin1Char(';')))
                return QStringLiteral("OK");
            switch (outcome_) {
            case DialOutcome::Connect:
                return connectText_;
            case DialOutcome::Busy:
                return QStringLiteral("BUSY");
            case DialOutcome::NoCarrier:
                return QStringLiteral("NO CARRIER");
            case DialOutcome::NoDialtone:
                return QStringLiteral("NO DIALTONE");
            case DialOutcome::Error:
                return QStringLiteral("ERROR");
            }
        }
    }
    return QStringLiteral("OK");
}

} // namespace plat::comm
