#include "platform/forms/Application.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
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

namespace velmora::test {
namespace {

using namespace plat::forms;
using suite::test::choose;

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

} // namespace
} // namespace velmora::test
