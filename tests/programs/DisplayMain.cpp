// The tests of what a user sees on a real display: an X server of their own (Xvfb on a free
// display, as xvfb-run -a starts one), the application on it through Qt's X platform. Without
// Xvfb the tests skip and say so.
#include "tests/programs/OnADisplay.h"

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString missing;

// Starts Xvfb on the first free display; its number, or -1 with missing set.
pid_t startServer(int* number) {
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty()) {
        missing = QStringLiteral("Xvfb is not installed (scripts/setup.sh installs it)");
        return -1;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        missing = QStringLiteral("no pipe for Xvfb's display number");
        return -1;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The server ends with the tests, also when they crash: left running, it would hold
        // the test runner's output open.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const std::string path = server.toStdString();
        ::execl(path.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten",
                "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string read;
    pollfd p{fds[0], POLLIN, 0};
    // Xvfb writes the number once it takes clients; a busy machine starts it slowly.
    while (read.find('\n') == std::string::npos && ::poll(&p, 1, 60000) > 0) {
        char c[16];
        const ssize_t n = ::read(fds[0], c, sizeof c);
        if (n <= 0)
            break;
        read.append(c, size_t(n));
    }
    ::close(fds[0]);
    if (read.find('\n') == std::string::npos) {
        missing = QStringLiteral("Xvfb did not start");
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    *number = std::stoi(read);
    return pid;
}

} // namespace

namespace suite::test {

QString displayMissing() {
    return missing;
}

} // namespace suite::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    const bool listing = ::testing::GTEST_FLAG(list_tests);
    int number = -1;
    const pid_t server = listing ? -1 : startServer(&number);
    if (server > 0) {
        qputenv("DISPLAY", ":" + QByteArray::number(number));
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    if (server > 0) {
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
    }
    return result;
}
