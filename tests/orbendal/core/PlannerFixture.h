#pragma once

#include "tests/support/TestBase.h"
#include "tests/support/UserActions.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Startup.h"
#include "platform/forms/Application.h"

#include <QList>
#include <QMap>
#include <QStringList>

namespace orbendal::test {

// The planner's tests act as a user does, through the shared real-event actions.
using namespace suite::test::actions;

// The planner started as main() starts it, on a day table of its own in the working folder,
// with the clock fixed at 14.03.2026 10:30 (a Saturday).
class PlannerTest : public suite::test::TestBase {
protected:
    void SetUp() override;
    void TearDown() override;

    struct Day {
        QString date;
        QString title;
        QString tipo = QStringLiteral("0000001");
        QString note;
    };
    // Plenvo.mdb in the working folder with these days in this table order, and Plenvo.INI
    // pointing at that folder.
    void makeDays(const QList<Day>& days);
    // Adds `days` days up to 14.03.2026 to the day table of the file at path, each with a
    // note: a file above the size the start reads whole.
    static void addDaysUpToToday(const QString& path, int days);
    // Damages the file where only a check of the whole file looks: in an index of its own
    // that the planner never reads, so the days show as from a sound file.
    static void damageUnreadPage(const QString& path);
    void writeIni();
    // The program's start-up, as main() runs it.
    StartupResult start();
    Hauptmaske& hm() { return *forms().peek<Hauptmaske>(); }

    // Read plainly, as another program reads the file (a handle of its own that waits for any
    // other to let go): the rows of that date in the planner's file (or the file at path),
    // and its days by running number (date, title).
    int rowsOf(const QString& date, const QString& path = {}) const;
    // Another program's write into the planner's file, through such a handle of its own.
    void elsewhere(const QString& sql) const;
    QMap<qint64, QStringList> daysByNumber() const;

    // Date texts of the stored days, in table order.
    QStringList storedDates() const;
    QString stored(const QString& date, const QString& column) const;
};

} // namespace orbendal::test
