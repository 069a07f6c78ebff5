/*
 * Drives a QSerialPort through COM numbers and settings given as text. open() creates the device
 * anew from the stored port and settings, and close() destroys it. Received bytes go through
 * pull() into buffer_, from which input(), clearInBuffer() and waitFor() all take, so what one has
 * taken the others no longer see. Failed calls leave their reason in error_, which stays until the
 * next failure or a successful open().
 */
#include "platform/comm/SerialPort.h"

#include "platform/system/Clock.h"
#include "platform/system/WinIni.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <optional>

namespace plat::comm {

namespace {

struct LineSettings {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// All four fields must parse or nothing is returned, so callers never see half-read settings.
// Spaces around a field and the parity's case do not matter: "14400, e,7,2" gives 14400 baud, even
// parity, 7 data bits and 2 stop bits.
std::optional<LineSettings> parseSettings(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    LineSettings s;
    bool ok = false;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0)
        return std::nullopt;
    const QString parity = parts[1].trimmed().toUpper();
    if (parity == "N")
        s.parity = QSerialPort::NoParity;
    else if (parity == "E")
        s.parity = QSerialPort::EvenParity;
    else if (parity == "O")
        s.parity = QSerialPort::OddParity;
    else if (parity == "M")
        s.parity = QSerialPort::MarkParity;
    else if (parity == "S")
        s.parity = QSerialPort::SpaceParity;
    else
        return std::nullopt;
    int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8)
        return std::nullopt;
    // The cast holds because Qt numbers Data5 to Data8 by their bit counts, and the range was
    // checked above.
    s.dataBits = static_cast<QSerialPort::DataBits>(bits);
    const QString stop = parts[3].trimmed();
    if (stop == "1")
        s.stopBits = QSerialPort::OneStop;
    else if (stop == "1.5")
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == "2")
        s.stopBits = QSerialPort::TwoStop;
    else
        return std::nullopt;
    return s;
}

// One hook for all ports, made on first use and returned by reference so that setDoEvents() can
// replace it.
std::function<void()>& doEventsHook() {
    static std::function<void()> hook = [] { QCoreApplication::processEvents(); };
    return hook;
}

} // namespace

SerialPort::SerialPort() = default;

SerialPort::~SerialPort() {
    close();
}

QString SerialPort::devicePath(int port) {
    QString key = QStringLiteral("COM%1").arg(port);
    QString path = sys::WinIni::value(QString::fromLatin1(DeviceSection), key).trimmed();
    // The value was trimmed, so an entry of blanks counts as none.
    return path.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(port - 1) : path;
}

bool SerialPort::setCommPort(int port) {
    if (isOpen()) {
        error_ = QStringLiteral("Der Port ist bereits geöffnet.");
        return false;
    }
    if (port < 1 || port > 16) {
        error_ = QStringLiteral("Ungültige Portnummer");
        return false;
    }
    port_ = port;
    return true;
}

bool SerialPort::setSettings(const QString& settings) {
    auto parsed = parseSettings(settings);
    if (!parsed) {
        error_ = QStringLiteral("Ungültige Einstellungen: %1").arg(settings);
        return false;
    }
    // Kept for the next open() as well as applied to a port already open.
    settings_ = settings;
    if (isOpen()) {
        port_dev_->setBaudRate(parsed->baud);
        port_dev_->setParity(parsed->parity);
        port_dev_->setDataBits(parsed->dataBits);
        port_dev_->setStopBits(parsed->stopBits);
    }
    return true;
}

bool SerialPort::open() {
    if (isOpen()) {
        error_ = QStringLiteral("Der Port ist bereits geöffnet.");
        return false;
    }
    auto parsed = parseSettings(settings_).value_or(LineSettings{});
    port_dev_ = std::make_unique<QSerialPort>();
    port_dev_->setPortName(devicePath(port_));
    port_dev_->setBaudRate(parsed.baud);
    port_dev_->setParity(parsed.parity);
    port_dev_->setDataBits(parsed.dataBits);
    port_dev_->setStopBits(parsed.stopBits);
    port_dev_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_dev_->open(QIODevice::ReadWrite)) {
        // The text must be taken before the device is destroyed. The reset lets a later open()
        // start afresh.
        error_ = port_dev_->errorString();
        port_dev_.reset();
        return false;
    }
    // A new session starts without leftover input.
    buffer_.clear();
    error_.clear();
    return true;
}

void SerialPort::close() {
    if (port_dev_) {
        port_dev_->close();
        port_dev_.reset();
    }
    buffer_.clear();
}

bool SerialPort::isOpen() const {
    return port_dev_ && port_dev_->isOpen();
}

void SerialPort::pull(int waitMs) {
    if (!isOpen())
        return;
    // Reads what the device has without needing an event loop.
    port_dev_->waitForReadyRead(waitMs);
    // Read whether or not the wait saw anything new: running out of time is normal here, and Qt
    // may already hold bytes it took in while events were processed.
    buffer_ += port_dev_->readAll();
}

int SerialPort::inBufferCount() {
    pull(0);
    return int(buffer_.size());
}

void SerialPort::clearInBuffer() {
    // Pulled first, so that bytes still waiting in the device are dropped too and do not turn up
    // in the next input().
    pull(0);
    buffer_.clear();
}

bool SerialPort::output(const QString& text) {
    if (!isOpen()) {
        error_ = QStringLiteral("Der Port ist nicht geöffnet.");
        return false;
    }
    QByteArray data = text.toLatin1();
    if (port_dev_->write(data) != data.size()) {
        error_ = port_dev_->errorString();
        return false;
    }
    // write() only queues the bytes; without an event loop these waits send them. The 1000 ms
    // limit each single wait, not the whole text.
    while (port_dev_->bytesToWrite() > 0)
        if (!port_dev_->waitForBytesWritten(1000)) {
            error_ = port_dev_->errorString();
            return false;
        }
    return true;
}

QString SerialPort::input() {
    pull(0);
    // Latin-1 turns each byte into one character, so taking the buffer at any point splits
    // nothing.
    QString text = QString::fromLatin1(buffer_);
    buffer_.clear();
    return text;
}

SerialPort::WaitResult SerialPort::waitFor(const QStringList& finals, qint64 timeoutMs,
                                           const std::function<bool()>& keepGoing, int pollMs) {
    WaitResult result;
    const QDateTime start = sys::Clock::now();
    QElapsedTimer real;
    real.start();
    // Input is checked before the hook, keepGoing and the time, so there is at least one pass even
    // with timeoutMs 0, and a reply in the last pull wins over the timeout.
    for (;;) {
        pull(pollMs);
        // Searching the gathered text finds a reply split over two passes, such as "CONN" and
        // "ECT". Whatever came after the reply is taken as well.
        result.text += QString::fromLatin1(buffer_);
        buffer_.clear();
        // The order of finals decides, not the order of arrival: with "OK" before "ERROR" in the
        // list, a text holding both gives 0.
        for (qsizetype i = 0; i < finals.size(); ++i)
            if (result.text.contains(finals[i])) {
                result.matched = int(i);
                return result;
            }
        // The hook runs inside the wait; if it calls input() on this port, those characters are
        // missing from the result.
        if (doEventsHook())
            doEventsHook()();
        if (keepGoing && !keepGoing()) {
            result.stopped = true;
            return result;
        }
        // Real time ends the wait even if the program's clock stands still; a jump of that clock
        // by timeoutMs ends it on this pass.
        if (real.elapsed() >= timeoutMs || start.msecsTo(sys::Clock::now()) >= timeoutMs) {
            result.timedOut = true;
            return result;
        }
    }
}

void SerialPort::setDoEvents(std::function<void()> hook) {
    // Applies to every port from its next pass on; an empty function means that no hook runs.
    doEventsHook() = std::move(hook);
}

} // namespace plat::comm
