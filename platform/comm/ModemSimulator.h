#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <thread>

namespace plat::comm {

// A Hayes modem on a pseudo-terminal, for tests: a SerialPort opened on devicePath() talks
// to it. It answers each command line ending in CR on its own thread: "OK" for the commands
// it knows, "ERROR" for a line that is not a command, and for a dial the outcome set (a dial
// ending in ";" stays in command mode and answers "OK"). Replies come as CR LF text CR LF.
class ModemSimulator {
public:
    enum class DialOutcome { Connect, Busy, NoCarrier, NoDialtone, Error };

    ModemSimulator();
    ~ModemSimulator();
    ModemSimulator(const ModemSimulator&) = delete;
    ModemSimulator& operator=(const ModemSimulator&) = delete;

    // False when no pseudo-terminal could be had.
    bool isReady() const { return master_ >= 0; }
    // The device the serial port opens.
    QString devicePath() const { return slavePath_; }

    void setDialOutcome(DialOutcome outcome);
    // Text of a connect, "CONNECT 14400" unless told otherwise.
    void setConnectText(const QString& text);
    // A fixed reply for one command line (compared without regard to case).
    void setReply(const QString& commandLine, const QString& reply);
    // Echo of received characters, off unless told (as after ATE0).
    void setEcho(bool on);

    // Sends "RING" as an incoming call does.
    void ring();
    // Sends text as it stands.
    void send(const QString& text);

    // Command lines received so far, without their CR.
    // The command lines received so far; what the port already wrote is read and answered
    // first, so a command sent just before is among them.
    QStringList commands() const;
    // Waits (in real time, at most timeoutMs) until count command lines have come.
    bool waitForCommands(int count, int timeoutMs) const;

private:
    void run();
    void handle(const QString& line);
    QString answer(const QString& line);
    void write(const QByteArray& data);

    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> reading_{false};
    void settle() const;
    mutable std::mutex mutex_;
    std::mutex writeMutex_;
    QStringList commands_;
    QHash<QString, QString> replies_;
    DialOutcome outcome_ = DialOutcome::Connect;
    QString connectText_ = QStringLiteral("CONNECT 14400");
    bool echo_ = false;
    QByteArray pending_;
};

} // namespace plat::comm
