#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/core/DayDate.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace orbendal::test {

void ViewsTest::makeRows(const QList<Row>& rows) {
    auto db = plat::db::Database::createFromSchema(
        work(QStringLiteral("Plenvo.mdb")), QStringLiteral("DayEntryRecord"), QStringLiteral("Plenvo"));
    ASSERT_TRUE(db) << db.message().toStdString();
    auto rs = db->openRecordset(QStringLiteral("Plenvo"));
    ASSERT_TRUE(rs);
    for (const Row& r : rows) {
        ASSERT_TRUE(rs->addNew());
        rs->setValue(QStringLiteral("Datanacimento"), r.date);
        rs->setValue(QStringLiteral("Titulo"), r.title);
        rs->setValue(QStringLiteral("Tipo"), r.tipo);
        rs->setValue(QStringLiteral("Firma"), r.firma);
        rs->setValue(QStringLiteral("CodigoPais"), r.changed);
        QVariant weekday = r.weekday;
        if (!weekday.isValid())
            if (const auto day = DayDate::parse(r.date))
                weekday = DayDate::weekdayName(*day);
        rs->setValue(QStringLiteral("Celular"), weekday);
        rs->setValue(QStringLiteral("Departamento"), r.picture);
        ASSERT_TRUE(rs->update());
    }
    db->close();
}

void ViewsTest::startPlanner() {
    ASSERT_EQ(start(), StartupResult::Running);
    forms().tickTimers();
}

qint64 ViewsTest::numberOf(const QString& date) const {
    return stored(date, QStringLiteral("Numeroatual")).toLongLong();
}

namespace {
QPoint inside(plat::forms::Control& c) {
    const QRect r = c.widget()->rect();
    return QPoint(std::min(8, r.width() / 2), r.center().y());
}
} // namespace

void ViewsTest::pressOn(plat::forms::Control& c, Qt::MouseButton b) {
    QTest::mousePress(c.widget(), b, Qt::NoModifier, inside(c));
}

void ViewsTest::releaseOn(plat::forms::Control& c, Qt::MouseButton b) {
    QTest::mouseRelease(c.widget(), b, Qt::NoModifier, inside(c));
}

void ViewsTest::moveOver(plat::forms::Control& c) {
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), c.widget()->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c.widget(), &move);
}

void ViewsTest::dragOn(QWidget* w, QPoint by) {
    const QPointF from(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, from, w->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    const QPointF to = from + QPointF(by);
    QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void ViewsTest::doubleClickOn(plat::forms::Control& c) {
    QTest::mouseDClick(c.widget(), Qt::LeftButton, Qt::NoModifier, inside(c));
}

void ViewsTest::retype(plat::forms::TextBox& box, const QString& text) {
    QTest::keyClick(box.widget(), Qt::Key_End);
    for (qsizetype i = box.text().size(); i > 0; --i)
        QTest::keyClick(box.widget(), Qt::Key_Backspace);
    typeInto(box, text);
}

void ViewsTest::keyTo(plat::forms::Control& c, int key) {
    QTest::keyClick(c.widget(), Qt::Key(key));
}

} // namespace orbendal::test
