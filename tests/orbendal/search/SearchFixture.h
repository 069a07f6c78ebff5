#pragma once

#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/search/search.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"

#include <QMap>
#include <QVariant>

namespace orbendal::test {

// The planner started on days whose columns a test chooses (a missing column is Null).
class PlannerSearchTest : public ViewsTest {
protected:
    using Columns = QMap<QString, QVariant>;
    struct Day {
        QString date;
        Columns columns;
    };
    void makeDays(const QList<Day>& days);
    // The search window as the main window's "Silben suchen" button shows it.
    search& openSearch();
    static QStringList lines(const plat::forms::ListBox& list);
};

} // namespace orbendal::test
