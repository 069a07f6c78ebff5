/*
 * Writes the planner's day database from rows a test chooses, and offers helpers that open the
 * search window and copy a list box into strings.
 */
#include "tests/orbendal/search/SearchFixture.h"

#include "platform/db/Database.h"

namespace orbendal::test {

void PlannerSearchTest::makeDays(const QList<Day>& days) {
    auto db = plat::db::Database::createFromSchema(
        work(QStringLiteral("Plenvo.mdb")), QStringLiteral("DayEntryRecord"), QStringLiteral("Plenvo"));
    ASSERT_TRUE(db) << db.message().toStdString();
    auto rs = db->openRecordset(QStringLiteral("Plenvo"));
    ASSERT_TRUE(rs);
    for (const Day& r : days) {
        ASSERT_TRUE(rs->addNew());
        rs->setValue(QStringLiteral("Datanacimento"), r.date);
        rs->setValue(QStringLiteral("Tipo"), QStringLiteral("0000001"));
        // The chosen columns are set after the date and type, so a test can override either by
        // naming it.
        for (auto it = r.columns.begin(); it != r.columns.end(); ++it)
            ASSERT_TRUE(rs->setValue(it.key(), it.value())) << it.key().toStdString();
        ASSERT_TRUE(rs->update());
    }
    // Closed here so that the planner opens a finished file when the test starts it afterwards.
    db->close();
}

search& PlannerSearchTest::openSearch() {
    clickOn(hm().menubotao(2));
    return forms().get<search>();
}

QStringList PlannerSearchTest::lines(const plat::forms::ListBox& list) {
    QStringList out;
    for (int i = 0; i < list.listCount(); ++i)
        out << list.list(i);
    return out;
}

} // namespace orbendal::test
