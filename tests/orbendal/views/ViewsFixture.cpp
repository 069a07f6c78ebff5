/*
 * Fills a new Plenvo.mdb in the work directory with one record per given day, starts the program
 * and reads stored running numbers back by date. The ASSERT macros leave only the helper they
 * stand in, so a test goes on after a failed makeRows unless it checks for the failure itself.
 */
#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/core/DayDate.h"
#include "platform/db/Database.h"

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
        // Only an invalid QVariant is replaced; one holding a null QString is valid and is stored
        // as given.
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
    // Text that is no number yields 0.
    return stored(date, QStringLiteral("Numeroatual")).toLongLong();
}

} // namespace orbendal::test
