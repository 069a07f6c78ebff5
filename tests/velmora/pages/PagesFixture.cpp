/*
 * Saves a plain dark cyan picture of the wanted size and format in the working folder, returning
 * its path, and reads the main window's status text.
 */
#include "tests/velmora/pages/PagesFixture.h"

#include "velmora/mainwindow/MainWindowMode.h"

#include <QImage>
#include <QWidget>

namespace velmora::test {

QString PagesTest::picture(const QString& name, int w, int h, const char* format) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    const QString path = work(name);
    EXPECT_TRUE(img.save(path, format));
    return path;
}

QString PagesTest::status() {
    return MainWindowMode::status(hm());
}

} // namespace velmora::test
