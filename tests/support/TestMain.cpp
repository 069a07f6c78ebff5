#include <QApplication>
#include <QLocale>
#include <QTemporaryFile>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // A screen of a usual desktop, not the window system's own 800 x 800: the programs'
    // main windows are designed for more, and a window fitted to the screen would shrink.
    QTemporaryFile screens;
    if (!screens.open())
        return 1;
    // A test that needs another screen starts its own copy with SUITE_SCREENS.
    const QByteArray other = qgetenv("SUITE_SCREENS");
    screens.write(
        !other.isEmpty()
            ? other
            : R"({"screens": [{"name": "Bildschirm", "x": 0, "y": 0, "width": 1600, "height": 1200}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
