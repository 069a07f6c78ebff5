// "Suchen nach Silben" gives the windows a turn at each entry: the user may close or compact
// the open file meanwhile. The scan then did not end, and its list holds nothing of that file.
#include "tests/velmora/databases/DatabasesFixture.h"

#include "platform/forms/Menu.h"
#include "velmora/core/Velmora.h"
#include "velmora/search/search.h"

#include <QTimer>

namespace velmora::test {

using namespace plat::forms;

namespace {

// The fixture's steps, for the table of leaves.
class CutScanTest : public DatabasesTest {
public:
    using DatabasesTest::dialogs;
    using DatabasesTest::menu;
    using DatabasesTest::work;
};

struct Leave {
    const char* name;
    std::function<void(CutScanTest&)> act;
    bool fileOpenAfter;
};

const Leave kLeaves[] = {
    {"close", [](CutScanTest& t) { t.menu("fechardb"); }, false},
    {"compaction",
     [](CutScanTest& t) {
         const QString path = t.work("velmora.mdb");
         t.dialogs().answerCommon(CommonDialogKind::Open, [path](CommonDialogState& st) {
             st.fileName = path;
             return true;
         });
         t.dialogs().answerMsgBox(vbOK, "wurde compaktiert.");
         t.menu("compactar");
     },
     true},
};

void PrintTo(const Leave& l, std::ostream* os) {
    *os << l.name;
}

class AScanCutByALeave : public CutScanTest, public ::testing::WithParamInterface<Leave> {};

QStringList lines(const search& w) {
    QStringList out;
    for (int i = 0; i < w.List1.listCount(); ++i)
        out << w.List1.list(i);
    return out;
}

} // namespace

// The file is left once the scan has passed entries and found one: the window says the search
// was not done, lists no hit of the file left and counts none; a search afterwards runs anew.
TEST_P(AScanCutByALeave, SaysSoAndListsNothingOfTheFileLeft) {
    QList<Row> rows;
    for (int i = 1; i <= 300; ++i)
        rows << Row{{"Nachname", i % 50 == 0 ? QStringLiteral("Gesucht %1").arg(i) : QStringLiteral("Name")}};
    setRows(rows);
    start();
    choose(hm().ctl<Menu>(QStringLiteral("menusilabas")));
    search& w = forms().get<search>();
    ASSERT_TRUE(w.isShown());
    clickOn(w.Option3D1(4));
    typeInto(w.Text2, QStringLiteral("gesucht"));

    // At the scan's turns: once it found an entry, the user leaves the file in the main window.
    bool left = false;
    int found = 0;
    std::function<void()> whenFound = [&] {
        if (!w.scanning())
            return;
        if (w.Label2.caption() == QLatin1String("0")) {
            QTimer::singleShot(0, whenFound);
            return;
        }
        found = w.Label2.caption().toInt();
        left = true;
        GetParam().act(*this);
    };
    QTimer::singleShot(0, whenFound);
    clickOn(w.Command6);
    ASSERT_TRUE(left) << "the scan ended before it found anything";
    ASSERT_GT(found, 0);
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(vm().AddressRs.isOpen(), GetParam().fileOpenAfter);

    EXPECT_EQ(w.Label1.caption(), QStringLiteral("Suche nicht ausgeführt."));
    EXPECT_EQ(lines(w), QStringList());
    EXPECT_EQ(w.Label2.caption(), QStringLiteral("0"));
    EXPECT_EQ(w.Label3.caption(), QStringLiteral("0"));
    EXPECT_EQ(w.Text3.text(), QString()) << "the last hit of the file left";
    EXPECT_FALSE(w.scanning());
    EXPECT_TRUE(w.List1.enabled());
    EXPECT_TRUE(w.Command6.enabled());
    EXPECT_TRUE(w.Command5.enabled());
    EXPECT_FALSE(w.Command3.visible());

    if (!GetParam().fileOpenAfter)
        return;
    // The file compacted and open again: the search runs through it whole.
    clickOn(w.Command6);
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("Suche beendet."));
    EXPECT_EQ(w.List1.listCount(), 6);
    EXPECT_EQ(w.Label3.caption(), QStringLiteral("300"));
}

INSTANTIATE_TEST_SUITE_P(Leaves, AScanCutByALeave, ::testing::ValuesIn(kLeaves),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace velmora::test
