/*
 * Checks the serial port class against a simulated modem whose device path win.ini gives to COM3.
 * The fixture writes that entry before it selects port 3, and the tests that talk to the modem
 * open the port themselves. Command lines go out through the port, and waitFor looks for one of
 * several replies in what comes back. The DoEvents hook and the clock are shared beyond a single
 * port object, so the teardown puts the hook back.
 */
#include "platform/comm/SerialPort.h"
#include "platform/comm/ModemSimulator.h"
#include "platform/system/Clock.h"
#include "platform/system/ProfileFile.h"
#include "tests/support/TestBase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

using namespace plat::comm;

namespace {

class SerialPortTest : public suite::test::TestBase {
protected:
    void SetUp() override {
        TestBase::SetUp();
        ASSERT_TRUE(sim.isReady());
        ASSERT_TRUE(plat::sys::ProfileFile::writeString("win.ini", SerialPort::DeviceSection, "COM3",
                                                        sim.devicePath()));
        ASSERT_TRUE(port.setCommPort(3));
    }
    void TearDown() override {
        port.close();
        // The hook is static and would outlive the test; the one set by the clock test refers to
        // that test's local counter.
        SerialPort::setDoEvents([] { QCoreApplication::processEvents(); });
        TestBase::TearDown();
    }
    // Sends one command line and returns the reply found.
    QString exchange(const QString& line) {
        // Drops what an earlier command left behind, so that an old OK cannot pass for this reply.
        port.clearInBuffer();
        EXPECT_TRUE(port.output(line + "\r"));
        auto r = port.waitFor({"OK", "ERROR", "BUSY", "NO CARRIER", "NO DIALTONE", "CONNECT"}, 3000);
        return r.matched < 0 ? QString("(none)") : r.text.trimmed();
    }

    // Declared before the port, so it is destroyed after it.
    ModemSimulator sim;
    SerialPort port;
};

TEST_F(SerialPortTest, LineSettingsAreCheckedAndKept) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"9600,N,8,1", true},  {"9600,n,8,1", true}, {"19200,E,7,2", true}, {"2400,o,8,1.5", true},
        {"9600", false},       {"abc,n,8,1", false}, {"9600,x,8,1", false}, {"9600,n,9,1", false},
        {"9600,n,8,3", false}, {"0,n,8,1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SerialPort p;
        EXPECT_EQ(p.setSettings(c.text), c.ok);
        // Accepted text is kept as written, the case of its letters included; a refused one leaves
        // the new port's 9600,N,8,1.
        EXPECT_EQ(p.settings(), c.ok ? QString(c.text) : QString("9600,N,8,1"));
    }
}

TEST_F(SerialPortTest, PortNumbersMapToDevicesInWinIni) {
    EXPECT_EQ(SerialPort::devicePath(3), sim.devicePath());
    // Without an entry in win.ini the device number is one below the port number: COM5 gives
    // ttyS4.
    EXPECT_EQ(SerialPort::devicePath(1), "/dev/ttyS0");
    EXPECT_EQ(SerialPort::devicePath(5), "/dev/ttyS4");
    EXPECT_FALSE(port.setCommPort(0));
    EXPECT_FALSE(port.setCommPort(17));
}

TEST_F(SerialPortTest, MissingDeviceFailsToOpen) {
    ASSERT_TRUE(plat::sys::ProfileFile::writeString("win.ini", SerialPort::DeviceSection, "COM4",
                                                    workDir() + "/no-such-tty"));
    SerialPort missing;
    missing.setCommPort(4);
    EXPECT_FALSE(missing.open());
    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(missing.lastError().isEmpty());
    EXPECT_FALSE(missing.output("AT\r"));
    EXPECT_EQ(missing.input(), "");
}

TEST_F(SerialPortTest, TalksToTheSimulatedModem) {
    ASSERT_TRUE(port.open()) << port.lastError().toStdString();
    EXPECT_FALSE(port.open()); // already open
    // Port 2 is refused here because the port is open.
    EXPECT_FALSE(port.setCommPort(2));
    SerialPort second; // the same device is busy while it is open
    second.setCommPort(3);
    EXPECT_FALSE(second.open());

    struct Step {
        const char* line;
        ModemSimulator::DialOutcome outcome;
        const char* reply;
    };
    using O = ModemSimulator::DialOutcome;
    // The outcome matters only to lines that dial and wait for a carrier: the trailing semicolon
    // in the second step brings OK, while the same number without it brings CONNECT 14400.
    const Step steps[] = {
        {"ATZ", O::Connect, "OK"},
        {"ATM0DT0301234567;", O::Connect, "OK"},
        {"ATDT0301234567", O::Connect, "CONNECT 14400"},
        {"ATDT0301234567", O::Busy, "BUSY"},
        {"ATDP0301234567", O::NoCarrier, "NO CARRIER"},
        {"atdt1", O::NoDialtone, "NO DIALTONE"},
        {"ATH", O::Connect, "OK"},
        {"hallo", O::Connect, "ERROR"},
        {"AT%%", O::Connect, "ERROR"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        sim.setDialOutcome(s.outcome);
        EXPECT_EQ(exchange(s.line), s.reply);
    }
    // Counted before ATI is sent, so the nine steps are all the modem has seen.
    EXPECT_EQ(sim.commands().size(), qsizetype(std::size(steps)));
    EXPECT_EQ(sim.commands().at(1), "ATM0DT0301234567;");

    sim.setReply("ATI", "VELMORA SIM");
    port.clearInBuffer();
    port.output("ATI\r");
    EXPECT_EQ(port.waitFor({"SIM"}, 3000).matched, 0);
}

TEST_F(SerialPortTest, IncomingRingIsReadAndBufferCanBeEmptied) {
    ASSERT_TRUE(port.open());
    sim.ring();
    auto r = port.waitFor({"RING"}, 3000);
    EXPECT_EQ(r.matched, 0);
    // The wait has taken the ring out of the buffer.
    EXPECT_EQ(port.inBufferCount(), 0);

    sim.send("\r\nRING\r\n");
    QElapsedTimer t;
    t.start();
    // Eight bytes are due: RING and two line ends of two bytes each. The loop runs on real time,
    // so it gives up after three seconds even if nothing arrives.
    while (port.inBufferCount() < 8 && t.elapsed() < 3000)
        QThread::msleep(1);
    EXPECT_EQ(port.inBufferCount(), 8);
    port.clearInBuffer();
    EXPECT_EQ(port.input(), "");
}

TEST_F(SerialPortTest, WaitEndsOnStopAndOnTheProgramClock) {
    ASSERT_TRUE(port.open());
    int passes = 0;
    // The callback returns true twice and false on its third call, which ends the wait long before
    // the 60000 ms are over.
    auto stopped = port.waitFor({"OK"}, 60000, [&] { return ++passes < 3; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(passes, 3);

    // The DoEvents hook moves the fixed clock: the wait ends on the program's time.
    int events = 0;
    SerialPort::setDoEvents([&] {
        ++events;
        plat::sys::Clock::advance(1000);
    });
    auto timed = port.waitFor({"OK"}, 60000);
    EXPECT_TRUE(timed.timedOut);
    EXPECT_EQ(timed.matched, -1);
    // Each pass moves the clock by 1000 ms, so 60 passes use up the 60000 ms without a real minute
    // going by.
    EXPECT_EQ(events, 60);
}

} // namespace
