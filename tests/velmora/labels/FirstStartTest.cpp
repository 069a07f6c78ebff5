#include "platform/forms/Application.h"
#include "platform/forms/Menu.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/forms/TextBox.h"
#include "tests/support/OnScreen.h"
#include "tests/support/TestBase.h"
#include "tests/support/UserActions.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"
#include "velmora/core/Velmora.h"
#include "velmora/labels/LabelLayout.h"
#include "velmora/labels/etiquet.h"
#include "velmora/mainwindow/Hauptmaske.h"

#include <QDir>
#include <QFile>
#include <QMap>

namespace velmora::test {
namespace {

using namespace plat::forms;
using suite::test::choose;
using suite::test::clickOn;
using suite::test::doubleClickOn;
using suite::test::offScreen;
using suite::test::typeInto;
using suite::test::typeKey;

class LabelsFirstStart : public suite::test::TestBase {
protected:
    void TearDown() override {
        QDir::setCurrent(QDir::tempPath()); // the start made the working folder current
        ProgramRegistry::reset();
        TestBase::TearDown();
    }
};

// A first start has no velmora.cfg: the label window must not take the empty values of a
// missing file, or the first sheet would be labels of no size without text.
TEST_F(LabelsFirstStart, WithoutASettingsFileTheLabelWindowShowsItsInitialLayout) {
    forms().setLiveTimers(false);
    ProgramRegistry::install(forms());
    ASSERT_TRUE(ProgramFolder::prepare(QString()));
    ProgramWindows windows;
    ASSERT_EQ(Main(windows), StartupResult::Running);
    ASSERT_FALSE(QFile::exists(vm().WorkDir + QStringLiteral("/velmora.cfg")));

    choose(forms().get<Hauptmaske>().ctl<Menu>(QStringLiteral("menuetqconf")));
    forms().doEvents();
    auto& labels = forms().get<etiquet>();
    ASSERT_TRUE(labels.isShown());
    // Every stored value at its initial state; Label38 names the entry shown, the first one.
    const LabelLayout layout = labels.layout();
    for (int row = 0; row < LabelLayout::Count; ++row) {
        const LabelValue& v = LabelLayout::table()[row];
        EXPECT_EQ(layout.at(row), QLatin1String(v.control) == QLatin1String("Label38") ? "1" : v.initial)
            << v.control << " " << v.index;
    }
    const std::pair<const char*, const char*> shown[] = {
        {"Text1", "3"},    {"Text2", "3"},      {"Text3", "0.3"},    {"Text4", "0.3"},    {"tabh", "4.5"},
        {"Text7", "12"},   {"Text8", "ARIAL"},  {"Text10", "Tel.:"}, {"Text15", "Cel.:"}, {"paginas", "1"},
        {"dishor", "0.1"}, {"Quantidade", "1"}, {"colunas", "1"}};
    for (const auto& [box, text] : shown)
        EXPECT_EQ(labels.ctl<TextBox>(QString::fromLatin1(box)).text(), QString::fromLatin1(text)) << box;
}

// velmora.cfg with the largest places and sizes it keeps (a window of 10,000 pixels held
// hundreds of MB of drawing memory): every window the file places or sizes opens inside the
// screen, as the designed windows of a first start do.
TEST_F(LabelsFirstStart, EveryWindowTheFilePlacesOrSizesOpensOnTheScreen) {
    forms().setLiveTimers(false);
    ProgramRegistry::install(forms());
    ASSERT_TRUE(ProgramFolder::prepare(QString()));
    // The main window, quick search, sort window, history, search and navigator: places
    // far before and beyond the screen, sizes of many screens.
    const QMap<int, QByteArray> items = {{56, "1E30"},   {57, "-1E30"},  {106, "1E30"}, {107, "1E30"},
                                         {58, "-1E30"},  {59, "1E30"},   {67, "1E30"},  {68, "-1E30"},
                                         {114, "1E30"},  {115, "1E30"},  {116, "1E30"}, {117, "1E30"},
                                         {119, "-1E30"}, {120, "-1E30"}, {126, "1E30"}, {127, "1E30"}};
    QFile cfg(programDir() + QStringLiteral("/velmora.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    for (int n = 1; n <= 196; ++n)
        cfg.write(items.value(n, "\"\"") + "\r\n");
    cfg.close();

    ProgramWindows windows;
    ASSERT_EQ(Main(windows), StartupResult::Running);
    auto& hm = forms().get<Hauptmaske>();
    ASSERT_TRUE(hm.isShown());
    EXPECT_EQ(offScreen(hm), QString());
    // The windows opened as a user opens them; the modal ones are looked at while open.
    dialogs().onModal(QStringLiteral("Form3"), [](Form& f) {
        EXPECT_EQ(offScreen(f), QString());
        clickOn(*f.control(QStringLiteral("Command3D1")));
    });
    clickOn(*hm.control(QStringLiteral("Command3D24")));
    dialogs().onModal(QStringLiteral("Schnellsuchen"), [](Form& f) {
        EXPECT_EQ(offScreen(f), QString());
        typeKey(f, Qt::Key_Escape);
    });
    clickOn(*hm.control(QStringLiteral("NachAdresseSuchen")));
    choose(hm.ctl<Menu>(QStringLiteral("menuauto")));
    choose(hm.ctl<Menu>(QStringLiteral("menusilabas")));
    clickOn(*hm.control(QStringLiteral("Command3")));
    for (const char* name : {"replay", "search", "Aform"}) {
        const Form* w = forms().loadedByName(QString::fromLatin1(name));
        ASSERT_TRUE(w && w->isShown()) << name;
        EXPECT_EQ(offScreen(*w), QString());
    }
}

// A damaged velmora.cfg with 20-digit places and sizes of the windows no check above opens:
// the serial-letter list (a window of 32767 x 32767 pixels grew the program by gigabytes),
// the birthday list that copies it and shows at the start, the all-field result list and
// the pick list open inside the screen.
TEST_F(LabelsFirstStart, ListWindowsTheFilePlacesOrSizesOpenOnTheScreen) {
    forms().setLiveTimers(false);
    ProgramRegistry::install(forms());
    ASSERT_TRUE(ProgramFolder::prepare(QString()));
    const QList<int> huge = {52, 53, 54, 55, 92, 93, 96, 97, 160, 161, 151 /* birthdays at the start */};
    QFile cfg(programDir() + QStringLiteral("/velmora.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    for (int n = 1; n <= 196; ++n)
        cfg.write(huge.contains(n) ? "99999999999999999999\r\n" : "\"\"\r\n");
    cfg.close();

    ProgramWindows windows;
    ASSERT_EQ(Main(windows), StartupResult::Running);
    auto& hm = forms().get<Hauptmaske>();
    const Form* birthdays = forms().loadedByName(QStringLiteral("malasp"));
    ASSERT_TRUE(birthdays && birthdays->isShown());
    EXPECT_EQ(offScreen(*birthdays), QString());
    clickOn(*hm.control(QStringLiteral("Command3D8")));
    const Form* letters = forms().loadedByName(QStringLiteral("mala"));
    ASSERT_TRUE(letters && letters->isShown());
    EXPECT_EQ(offScreen(*letters), QString());
    clickOn(*letters->control(QStringLiteral("Command3D1")));

    // The all-field search of the main window's search box; its list is looked at while open.
    bool searched = false;
    dialogs().onModal(QStringLiteral("Procurar"), [&](Form& f) {
        searched = true;
        EXPECT_EQ(offScreen(f), QString());
        typeKey(f, Qt::Key_Escape);
    });
    auto& box = hm.ctl<TextBox>(QStringLiteral("Text1"));
    typeInto(box, QStringLiteral("a"));
    typeKey(box, Qt::Key_Return);
    EXPECT_TRUE(searched);
    // The pick list of the Stadt box, opened by a double click while a new entry is typed.
    dialogs().onModal(QStringLiteral("Form2"),
                      [](Form& f) { clickOn(*f.control(QStringLiteral("SSCommand1"))); });
    clickOn(*hm.control(QStringLiteral("NeueAdresse")));
    doubleClickOn(*hm.control(QStringLiteral("feld(10)")));
    const Form* picker = forms().loadedByName(QStringLiteral("Cidadefrm"));
    ASSERT_TRUE(picker && picker->isShown());
    EXPECT_EQ(offScreen(*picker), QString());
}

// velmora.cfg with one value no control can take: the start comes up with the value held
// to its control. A 20-digit label count hung the start for good; a window of 1E30 twips, a
// list column of two thousand million characters or a line of 50 MB made it allocate
// without end.
struct OutsizedItem {
    const char* what;
    int item; // 0: the whole file is one line of 50 MB
    const char* value;
    const char* path; // "window" or "window.control"
    const char* property;
    QVariant held;
};

class OutsizedSettings : public LabelsFirstStart, public ::testing::WithParamInterface<OutsizedItem> {};

TEST_P(OutsizedSettings, AreHeldToTheirControlsAndTheProgramStarts) {
    const OutsizedItem& c = GetParam();
    forms().setLiveTimers(false);
    ProgramRegistry::install(forms());
    ASSERT_TRUE(ProgramFolder::prepare(QString()));
    QFile cfg(programDir() + QStringLiteral("/velmora.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    if (c.item == 0) {
        cfg.write(QByteArray(50 << 20, 'x'));
    } else {
        for (int n = 1; n <= 196; ++n)
            cfg.write(n == c.item ? QByteArray(c.value) + "\r\n" : QByteArray("\"\"\r\n"));
    }
    cfg.close();

    ProgramWindows windows;
    ASSERT_EQ(Main(windows), StartupResult::Running);
    EXPECT_TRUE(forms().get<Hauptmaske>().isShown());
    const QString path = QString::fromLatin1(c.path);
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    Form* form = forms().byName(dot < 0 ? path : path.left(dot));
    ASSERT_NE(form, nullptr);
    Control* control = dot < 0 ? nullptr : form->control(path.mid(dot + 1));
    ASSERT_TRUE(dot < 0 || control);
    const QVariant value =
        control ? control->get(QString::fromLatin1(c.property)) : form->get(QString::fromLatin1(c.property));
    if (c.item == 0)
        EXPECT_LE(value.toString().size(), c.held.toInt());
    else if (c.held.typeId() == QMetaType::QString)
        EXPECT_EQ(value.toString(), c.held.toString());
    else
        EXPECT_LE(value.toDouble(), c.held.toDouble());
}

INSTANTIATE_TEST_SUITE_P(
    Start, OutsizedSettings,
    ::testing::Values(
        OutsizedItem{"LabelCount", 12, "99999999999999999999", "etiquet.Quantidade", "Text", "999"},
        OutsizedItem{"LabelRows", 13, "99999999999999999999", "etiquet.HScroll1", "Value", 999},
        OutsizedItem{"WindowWidth", 107, "1E30", "Hauptmaske", "Width", 150000},
        OutsizedItem{"WindowHeight", 106, "99999999999999999999", "Hauptmaske", "Height", 150000},
        OutsizedItem{"ListColumn", 136, "2000000000", "config.Text12", "Text", "1024"},
        OutsizedItem{"FontSize", 122, "1E30", "Hauptmaske.feld(0)", "FontSize", 2048},
        OutsizedItem{"OneLineOf50MB", 0, "", "etiquet.Text5", "Text", 65535}),
    [](const ::testing::TestParamInfo<OutsizedItem>& info) { return std::string(info.param.what); });

} // namespace
} // namespace velmora::test
