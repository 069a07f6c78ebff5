#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QSerialPort;

namespace plat::comm {

// The modem line: a serial port numbered COM1..COM5 as the old serial control had it.
//
// Port numbers map to devices in win.ini, section [SerialPorts], keys COM1 .. COM5, for
// example "COM2=/dev/ttyUSB0". Without an entry COMn is /dev/ttyS(n-1).
//
// Input is never waited for by the port itself: inBufferCount() and input() take what has
// arrived so far, and waitFor() polls with the program's clock and a DoEvents hook.
class SerialPort {
public:
    static constexpr const char* DeviceSection = "SerialPorts";

    SerialPort();
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Device path of COMn as configured.
    static QString devicePath(int port);

    int commPort() const { return port_; }
    // Port number 1..16; refused while the port is open.
    bool setCommPort(int port);
    QString settings() const { return settings_; }
    // Line settings "speed,parity,data bits,stop bits", such as "9600,N,8,1"; false when the
    // text cannot be read (the old settings stay).
    bool setSettings(const QString& settings);

    // Opens the device of commPort() with settings(); false when it is missing or busy.
    bool open();
    void close();
    bool isOpen() const;

    // Characters received and not yet taken.
    int inBufferCount();
    // Drops every character received so far.
    void clearInBuffer();
    // Sends text (Latin-1); false when the port is closed or the write fails.
    bool output(const QString& text);
    // Takes every character received so far ("" when none).
    QString input();

    QString lastError() const { return error_; }

    struct WaitResult {
        QString text;     // everything taken while waiting
        int matched = -1; // index in finals of the first reply found, -1 when none
        bool timedOut = false;
        bool stopped = false;
    };
    // Gathers input until it contains one of finals (case-sensitive substrings), timeoutMs
    // passes (on the program's clock or in real time, whichever comes first), or keepGoing
    // returns false. Each pass sleeps on the port until characters come or pollMs pass, then
    // runs the DoEvents hook.
    WaitResult waitFor(const QStringList& finals, qint64 timeoutMs,
                       const std::function<bool()>& keepGoing = {}, int pollMs = 5);

    // The DoEvents hook of waitFor(); by default Qt's event processing.
    static void setDoEvents(std::function<void()> hook);

private:
    void pull(int waitMs);

    std::unique_ptr<QSerialPort> port_dev_;
    int port_ = 1;
    QString settings_ = QStringLiteral("9600,N,8,1");
    QByteArray buffer_;
    QString error_;
};

} // namespace plat::comm
