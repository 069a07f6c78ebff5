#include "tests/velmora/pages/PagesFixture.h"

#include "velmora/mainwindow/MainWindowMode.h"

#include <QImage>
#include <QTest>
#include <QWidget>

namespace velmora::test {

QString PagesTest::picture(const QString& name, int w, int h, const char* format) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    const QString path = work(name);
    EXPECT_TRUE(img.save(path, format));
    return path;
}

namespace {
QPoint where(plat::forms::Control& c, QPoint at) {
    return at.isNull() ? c.widget()->rect().center() : at;
}
} // namespace

void PagesTest::press(plat::forms::Control& c, Qt::MouseButton button, QPoint at) {
    QTest::mousePress(c.widget(), button, Qt::NoModifier, where(c, at));
}

void PagesTest::release(plat::forms::Control& c, Qt::MouseButton button, QPoint at) {
    QTest::mouseRelease(c.widget(), button, Qt::NoModifier, where(c, at));
}

QString PagesTest::status() {
    return MainWindowMode::status(hm());
}

} // namespace velmora::test
