#include "tests/velmora/search/SearchFixture.h"

#include "platform/forms/Application.h"
#include "platform/forms/ListBox.h"
#include "platform/print/Printer.h"
#include "velmora/core/Velmora.h"
#include "velmora/selection/RecordToMask.h"

#include <QAbstractItemView>
#include <QTest>

namespace velmora::test {

using namespace plat::forms;

void SearchTest::SetUp() {
    EntryTest::SetUp();
    auto surface = std::make_unique<plat::print::RecordingSurface>();
    printer = surface.get();
    plat::print::installPrinter(std::move(surface));
}

void SearchTest::TearDown() {
    plat::print::installPrinter(nullptr);
    EntryTest::TearDown();
}

void SearchTest::openFixture() {
    QList<Row> rows(123);
    rows[0] = {{"Nachname", "Meier"}, {"Vorname", "Anna"}, {"Telefon", "123"}, {"Stadt", "Mülheim"}};
    rows[1] = {{"Nachname", "Müller"},        {"Vorname", "Hans"}, {"Firma", "Müller & Söhne"},
               {"Strasse", "Hauptstrasse 5"}, {"PLZ", "80331"},    {"Telefon", "089 1234"}};
    rows[2] = {{"Nachname", "O'Neil"}, {"Vorname", "Mary"}, {"Firma", "O'Neil Ltd"}, {"Telex", "mary.png"}};
    rows[3] = {{"Nachname", "Obermeier"}, {"Vorname", "Meinrad"}, {"Firma", "Star*Bau"}, {"Texto", "100"}};
    rows[11] = {{"Nachname", "Zwölf"}, {"Vorname", "Zacharias"}};
    rows[119] = {{"Nachname", "Hundertzwanzig"}};
    rows[122] = {{"Nachname", "Hundertdreiundzwanzig"}, {"Firma", "Meier GmbH"}};
    openAddresses(rows);
}

void SearchTest::showEntry(int number) {
    auto& rs = vm().AddressRs;
    ASSERT_TRUE(rs.findFirst(QStringLiteral("[Laufendenummer] = %1").arg(number)));
    ASSERT_FALSE(rs.noMatch());
    RecordToMask();
}

void SearchTest::clickOn(Control& c) {
    // Near the left edge: option and check boxes take clicks on their box and caption only.
    const QRect r = c.widget()->rect();
    QTest::mouseClick(c.widget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(std::min(8, r.width() / 2), r.center().y()));
}

void SearchTest::key(Control& c, Qt::Key k, Qt::KeyboardModifiers m) {
    QTest::keyClick(c.widget(), k, m);
}

void SearchTest::typeInto(Control& c, const QString& text) {
    // QTest knows keys only for ASCII; other letters come as the text of a key without code.
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(c.widget(), char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, c.widget(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void SearchTest::clickLine(ListBox& list, int row, bool twice) {
    auto* view = static_cast<QAbstractItemView*>(list.widget());
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (twice)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void SearchTest::clickWindow(Form& f) {
    QTest::mouseClick(&f, Qt::LeftButton);
}

} // namespace velmora::test
