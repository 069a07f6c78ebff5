// List boxes and grids with many lines, driven by real mouse events on their views.
#include "Testmaske.h"
#include "tests/support/TestBase.h"

#include "platform/forms/Application.h"
#include "platform/forms/Grid.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QTableView>

namespace plat::forms::test {
namespace {

const FormDesign kGitter{.name = "Gitter", .width = 6000, .height = 4000};
const ControlDesign kGitterControls[] = {
    {.kind = Kind::Grid,
     .name = "Grid1",
     .left = 0,
     .top = 0,
     .width = 5000,
     .height = 3000,
     .extra = "Cols=3;Rows=1"},
};

class Gitter : public Form {
public:
    Gitter() : Form(kGitter, kGitterControls) {}
    Grid& Grid1 = ctl<Grid>("Grid1");
};

class Lists : public suite::test::TestBase {
protected:
    Testmaske& w() { return forms().get<Testmaske>(); }
    Gitter& g() { return forms().get<Gitter>(); }

    // A press and release of the left button in the middle of a line or cell.
    static void clickAt(QAbstractItemView* view, const QModelIndex& index) {
        view->scrollTo(index);
        const QPointF at = view->visualRect(index).center();
        const QPointF global = view->viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &release);
    }
};

TEST_F(Lists, ClickOnALineOfALongListChoosesItAndRaisesClick) {
    Testmaske& t = w();
    t.show();
    ListBox& l = t.List1;
    for (int i = 0; i < 5000; ++i) {
        l.addItem(QString("Zeile %1").arg(i));
        l.setItemData(l.newIndex(), 100000 + i);
    }
    auto* view = qobject_cast<QAbstractItemView*>(l.widget());
    ASSERT_NE(view, nullptr);
    for (int row : {3, 4321, 0}) {
        SCOPED_TRACE(row);
        t.events.clear();
        clickAt(view, view->model()->index(row, 0));
        EXPECT_EQ(l.listIndex(), row);
        EXPECT_EQ(l.text(), QString("Zeile %1").arg(row));
        EXPECT_EQ(l.itemData(l.listIndex()), 100000 + row);
        EXPECT_EQ(t.events, QStringList{"List1.Click"});
    }
    // Lines inserted and removed before the chosen one keep it chosen, on screen too.
    l.addItem("Kopf", 0);
    l.removeItem(2);
    l.setList(1, "Zeile eins");
    EXPECT_EQ(l.listIndex(), 1);
    EXPECT_EQ(l.list(1), "Zeile eins");
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(view->model()->rowCount(), 5000);
    EXPECT_EQ(view->model()->index(4999, 0).data().toString(), "Zeile 4999");
}

// Many lines handed over at once land where one addItem after the other puts them: equal
// lines (German, case-insensitive) in the order they came and after the equal ones already
// there. Each keeps its ItemData, the chosen and the selected lines stay so, and a click on
// a line shows what the list holds there.
TEST_F(Lists, ManyLinesAtOnceGoWhereOneByOneTheyWould) {
    Testmaske& t = w();
    t.show();
    ListBox& l = t.List1;
    l.setMultiSelect(1);
    QCollator german(QLocale(QLocale::German, QLocale::Germany));
    german.setCaseSensitivity(Qt::CaseInsensitive);
    const auto before = [&](const QString& a, const QString& b) { return german.compare(a, b) < 0; };
    for (const bool sorted : {true, false}) {
        SCOPED_TRACE(sorted);
        l.clear();
        l.setSorted(sorted);
        QStringList model;
        QList<qint64> modelData;
        const auto place = [&](const QString& s, qint64 d) {
            const qsizetype at = sorted
                                     ? std::upper_bound(model.begin(), model.end(), s, before) - model.begin()
                                     : model.size();
            model.insert(at, s);
            modelData.insert(at, d);
            return at;
        };
        for (const QString& s : {QString("Müller"), QString("adler"), QString("Öl"), QString("Zander")}) {
            l.addItem(s);
            l.setItemData(l.newIndex(), place(s, -1));
        }
        for (int i = 0; i < model.size(); ++i)
            modelData[i] = l.itemData(i);
        l.setSelected(int(model.indexOf("Zander")), true);
        l.setListIndex(int(model.indexOf("Öl")));
        const int selectedBefore = l.selCount();

        QStringList lines;
        std::vector<qint64> data;
        qsizetype last = -1;
        for (int i = 0; i < 400; ++i) {
            const QString s =
                QStringList{"müller", "Adler", "ober", "Ärger", "MÜLLER", "zander", "Oel"}[i % 7] +
                (i % 3 ? QString::number((i * 37) % 41) : QString());
            lines << s;
            data.push_back(1000 + i);
            last = place(s, 1000 + i);
        }
        l.addItems(lines, data);

        QStringList shown;
        QList<qint64> shownData;
        for (int i = 0; i < l.listCount(); ++i) {
            shown << l.list(i);
            shownData << l.itemData(i);
        }
        EXPECT_EQ(shown, model);
        EXPECT_EQ(shownData, modelData);
        EXPECT_EQ(l.newIndex(), last);
        EXPECT_EQ(l.text(), "Öl");
        EXPECT_TRUE(l.selected(int(model.indexOf("Zander"))));
        EXPECT_EQ(l.selCount(), selectedBefore);

        auto* view = qobject_cast<QAbstractItemView*>(l.widget());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->model()->rowCount(), model.size());
        clickAt(view, view->model()->index(250, 0));
        EXPECT_EQ(l.listIndex(), 250);
        EXPECT_EQ(l.text(), model[250]);
        EXPECT_EQ(l.itemData(250), modelData[250]);
    }
}

TEST_F(Lists, SortedListsKeepGermanOrder) {
    ListBox& l = w().List1;
    l.setSorted(true);
    QStringList names;
    for (int i = 0; i < 600; ++i)
        names << QStringList{"Müller", "adler", "Zander", "Ärger", "Öl", "ober", "Mueller", "muller"}[i % 8] +
                     QString::number((i * 37) % 101);
    for (const QString& n : names)
        l.addItem(n);
    QStringList shown;
    for (int i = 0; i < l.listCount(); ++i)
        shown << l.list(i);
    QCollator german(QLocale(QLocale::German, QLocale::Germany));
    german.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList expected = names;
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const QString& a, const QString& b) { return german.compare(a, b) < 0; });
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(l.listCount(), 600);

    // After removals, edits and an insert at a given place, an addition goes where a
    // comparison of the texts as they stand now puts it.
    QStringList model = shown;
    l.removeItem(0);
    model.removeAt(0);
    l.removeItem(300);
    model.removeAt(300);
    l.setList(5, "zz");
    model[5] = "zz";
    l.addItem("Mitte", 2);
    model.insert(2, "Mitte");
    for (const QString& s : {QString("Müller7"), QString("Ärger"), QString("adler50"), QString("ZANDER9")}) {
        l.addItem(s);
        model.insert(
            std::upper_bound(model.begin(), model.end(), s,
                             [&](const QString& a, const QString& b) { return german.compare(a, b) < 0; }) -
                model.begin(),
            s);
        EXPECT_EQ(l.list(l.newIndex()), s);
    }
    shown.clear();
    for (int i = 0; i < l.listCount(); ++i)
        shown << l.list(i);
    EXPECT_EQ(shown, model);
}

TEST_F(Lists, ALineShowsTheMarksOfItsCapitals) {
    Testmaske& t = w();
    t.show();
    ListBox& l = t.List1;
    auto* view = static_cast<QAbstractItemView*>(l.widget());
    // The dark pixels of a line as the list draws it.
    auto ink = [&](const char* text) {
        l.clear();
        l.addItem(QStringLiteral("Zeile"));
        l.addItem(QString::fromUtf8(text));
        const QImage line = view->viewport()->grab(view->visualRect(view->model()->index(1, 0))).toImage();
        int dark = 0;
        for (int y = 0; y < line.height(); ++y)
            for (int x = 0; x < line.width(); ++x)
                dark += qGray(line.pixel(x, y)) < 128;
        return dark;
    };
    // In a line too low the dots of Ö are cut and it reads O: every capital's dots must show.
    const struct {
        const char* marked;
        const char* plain;
    } cases[] = {{"ÖÖÖÖ", "OOOO"}, {"ÄÄÄÄ", "AAAA"}, {"ÜÜÜÜ", "UUUU"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marked);
        EXPECT_GE(ink(c.marked), ink(c.plain) + 4);
    }
}

TEST_F(Lists, MultiSelectByMouseMarksTheClickedLines) {
    ListBox& l = w().List1;
    w().show();
    l.setMultiSelect(1);
    for (int i = 0; i < 300; ++i)
        l.addItem(QString::number(i));
    auto* view = qobject_cast<QAbstractItemView*>(l.widget());
    for (int row : {5, 250, 7})
        clickAt(view, view->model()->index(row, 0));
    clickAt(view, view->model()->index(250, 0)); // a second click takes it off again
    EXPECT_EQ(l.selCount(), 2);
    EXPECT_TRUE(l.selected(5));
    EXPECT_TRUE(l.selected(7));
    EXPECT_FALSE(l.selected(250));
    l.addItem("neu", 0);
    EXPECT_TRUE(l.selected(6));
    EXPECT_TRUE(l.selected(8));
    EXPECT_EQ(l.selCount(), 2);
}

TEST_F(Lists, GridRowsAreAsHighAsTheirText) {
    Gitter& f = g();
    Grid& grid = f.Grid1;
    grid.bindRows(100, [](int row) { return QStringList{QString::number(row), "Özlem Ährenfeld", "Köln"}; });
    f.show();
    auto* view = qobject_cast<QTableView*>(grid.widget());
    ASSERT_NE(view, nullptr);
    const QFontMetrics fm(view->font());
    // 200 pixels of an 8-point grid hold about thirteen rows, each with room for its text.
    EXPECT_GE(view->rowAt(view->viewport()->height() - 1), 11);
    EXPECT_GE(view->rowHeight(1), fm.height() + 2);
}

TEST_F(Lists, BoundGridReadsOnlyTheRowsItShows) {
    Gitter& f = g();
    Grid& grid = f.Grid1;
    grid.setTextMatrix(0, 1, "Nachname");
    QSet<int> read;
    constexpr int kCount = 100000;
    grid.bindRows(kCount, [&](int row) {
        read.insert(row);
        return QStringList{QString::number(row), QString("Name %1").arg(row), "Stadt"};
    });
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.rows(), kCount + 1);
    EXPECT_EQ(grid.textMatrix(0, 1), "Nachname");
    EXPECT_FALSE(read.isEmpty());
    EXPECT_LT(read.size(), 200);
    EXPECT_FALSE(read.contains(kCount - 1));

    // Scrolled to the end, the last rows are read; a click there moves Row and Col.
    auto* view = qobject_cast<QAbstractItemView*>(grid.widget());
    ASSERT_NE(view, nullptr);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_TRUE(read.contains(kCount - 1));
    int moves = 0, clicks = 0;
    grid.onRowColChange = [&] { ++moves; };
    grid.onClick = [&] { ++clicks; };
    clickAt(view, view->model()->index(kCount - 2, 1));
    EXPECT_EQ(grid.row(), kCount - 2);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.text(), QString("Name %1").arg(kCount - 3));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(read.size(), 400);

    // Unbound again, the grid holds rows of its own.
    grid.bindRows(0, {});
    grid.addItem("1\tMeier\tBerlin");
    EXPECT_EQ(grid.textMatrix(grid.rows() - 1, 1), "Meier");
}

// A list box whose lines come from a source makes only the lines it shows or is asked for;
// a click chooses a line and reads its data; a line added drops the source.
TEST_F(Lists, ListBoxOfBoundLinesMakesOnlyTheLinesItShows) {
    Testmaske& f = w();
    ListBox& list = f.List1;
    QSet<int> made;
    constexpr int kCount = 1000000;
    list.bindLines(kCount, [&](int i) {
        made.insert(i);
        return ListControl::Line{QStringLiteral("Zeile %1").arg(i), 10 * qint64(i)};
    });
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(list.listCount(), kCount);
    EXPECT_FALSE(made.isEmpty());
    EXPECT_LT(made.size(), 200);

    auto* view = qobject_cast<QAbstractItemView*>(list.widget());
    ASSERT_NE(view, nullptr);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_TRUE(made.contains(kCount - 1));
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    clickAt(view, view->model()->index(kCount - 2, 0));
    EXPECT_EQ(list.listIndex(), kCount - 2);
    EXPECT_EQ(list.text(), QStringLiteral("Zeile %1").arg(kCount - 2));
    EXPECT_EQ(list.itemData(kCount - 2), 10 * qint64(kCount - 2));
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(made.size(), 400);
    EXPECT_FALSE(list.setItemData(3, 7)) << "bound lines are not changed one by one";

    list.addItem(QStringLiteral("eigen"));
    EXPECT_EQ(list.listCount(), 1);
    EXPECT_EQ(list.list(0), QStringLiteral("eigen"));
    EXPECT_EQ(list.listIndex(), -1);
}

} // namespace
} // namespace plat::forms::test
