// Loaded into a program that a benchmark starts (LD_PRELOAD): at the first paint of the
// window named in BENCH_WINDOW it writes to the file BENCH_STAMP the monotonic time in
// nanoseconds, the process's CPU time so far in microseconds, its peak and own resident
// memory in kB, its page faults and the window's title, and ends the process at once. The
// program itself is the one a user starts, unchanged.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace {

long statusKilobytes(const char* key) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long value = 0;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0)
            value = std::atol(line + n);
    std::fclose(f);
    return value;
}

class FirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window->objectName() != QString::fromLocal8Bit(qgetenv("BENCH_WINDOW")))
            return false;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        if (FILE* out = std::fopen(qgetenv("BENCH_STAMP").constData(), "w")) {
            const long long cpu = (long long)(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1000000LL +
                                  use.ru_utime.tv_usec + use.ru_stime.tv_usec;
            std::fprintf(out, "%lld %lld %ld %ld %ld %s\n", ns, cpu, statusKilobytes("VmHWM:"),
                         statusKilobytes("RssAnon:"), use.ru_minflt + use.ru_majflt,
                         window->windowTitle().toUtf8().constData());
            std::fclose(out);
        }
        _exit(0);
    }
};

void watch() {
    if (!qEnvironmentVariableIsEmpty("BENCH_STAMP"))
        QCoreApplication::instance()->installEventFilter(new FirstPaint(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watch)
