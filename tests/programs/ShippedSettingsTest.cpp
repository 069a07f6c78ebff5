#include "platform/forms/Application.h"
#include "platform/forms/Menu.h"
#include "platform/forms/ScriptedDialogs.h"
#include "tests/support/TestBase.h"
#include "tests/support/UserActions.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"
#include "velmora/entry/FieldCaptionFile.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/settings/config.h"

#include <QDir>
#include <QFile>

namespace {

using namespace plat::forms;
using suite::test::choose;
using suite::test::clickOn;

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ShippedSettingsTest : public suite::test::TestBase {
protected:
    void TearDown() override {
        QDir::setCurrent(QDir::tempPath()); // the start made the working folder current
        velmora::ProgramRegistry::reset();
        TestBase::TearDown();
    }
};

// The import tool places its sombrel.cfg beside every new address database: it holds what
// the address book's settings window saves right after a first start. With
// SUITE_SHIPPED_SETTINGS_OUT naming a file, the file saved here is copied there, so the
// shipped one can be made anew after a change of the designed values.
TEST_F(ShippedSettingsTest, TheImportToolShipsTheSettingsOfAFreshAddressBook) {
    forms().setLiveTimers(false);
    velmora::ProgramRegistry::install(forms());
    ASSERT_TRUE(velmora::ProgramFolder::prepare(QString()));
    velmora::ProgramWindows windows;
    ASSERT_EQ(velmora::Main(windows), velmora::StartupResult::Running);

    choose(forms().get<velmora::Hauptmaske>().ctl<Menu>(QStringLiteral("menuconfig")));
    auto& settings = forms().get<velmora::config>();
    const QString saved = work(QStringLiteral("frisch.cfg"));
    dialogs().answerSave(saved);
    clickOn(settings.Command5);
    const QByteArray fresh = bytesOf(saved);
    ASSERT_EQ(fresh.count("\r\n"), 196);

    const QString out = qEnvironmentVariable("SUITE_SHIPPED_SETTINGS_OUT");
    if (!out.isEmpty()) {
        QFile::remove(out);
        ASSERT_TRUE(QFile::copy(saved, out));
    }
    EXPECT_EQ(bytesOf(QStringLiteral(":/fennick/sombrel.cfg")), fresh);
}

// A first start in the program folder the shipped data fill shows every field caption, and
// so does opening the database again (which sets back fewer fixed captions than the start).
TEST_F(ShippedSettingsTest, AFirstStartNamesEveryFieldAndReopeningKeepsTheNames) {
    forms().setLiveTimers(false);
    velmora::ProgramRegistry::install(forms());
    ASSERT_TRUE(velmora::ProgramFolder::prepare(velmora::ProgramFolder::shippedDataDir()));
    velmora::ProgramWindows windows;
    ASSERT_EQ(velmora::Main(windows), velmora::StartupResult::Running);
    auto& hm = forms().get<velmora::Hauptmaske>();
    const auto expectEveryCaption = [&hm] {
        for (int i = 0; i <= 24; ++i)
            EXPECT_EQ(hm.beschreibung(i).caption(), velmora::FieldCaptionFile::storedCaption(i)) << i;
    };
    expectEveryCaption();

    choose(hm.ctl<Menu>(QStringLiteral("fechardb")));
    dialogs().answerCommon(CommonDialogKind::Open, [this](CommonDialogState& st) {
        st.fileName = programDir() + QStringLiteral("/velmora.mdb");
        return true;
    });
    choose(hm.ctl<Menu>(QStringLiteral("abrirdmb")));
    ASSERT_EQ(dialogs().pending(), 0);
    expectEveryCaption();
}

} // namespace
