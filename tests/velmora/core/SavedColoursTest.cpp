/*
 * Starts the program with its real windows, changes the panel colour, saves the settings and
 * starts a second time, comparing palette colours at each stage. The order matters: the second
 * start has a fresh runtime and can take the changed colour only from velmora.cfg, so the save
 * must come before the registry is reset.
 */
#include "tests/velmora/core/CoreFixture.h"

#include "platform/forms/Menu.h"
#include "platform/system/SeqFileReader.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"
#include "velmora/settings/config.h"

#include <QFile>
#include <QTest>

using namespace velmora;
using namespace velmora::test;
using namespace plat::forms;

namespace {

struct Look {
    QString field, notes, panel; // "#rrggbb"
};

// Reads the colours from the widgets' palettes, so the test sees what is drawn and not merely what
// a property holds.
Look lookOf(Hauptmaske& hm) {
    return {hm.control(QStringLiteral("feld(0)"))->widget()->palette().color(QPalette::Base).name(),
            hm.control(QStringLiteral("Bemerkung"))->widget()->palette().color(QPalette::Base).name(),
            hm.control(QStringLiteral("SSPanel2"))->widget()->palette().color(QPalette::Window).name()};
}

class SavedColoursTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        ASSERT_TRUE(ProgramFolder::prepare(QString()));
        // As a user starts it: nothing loaded before start-up.
        ASSERT_TRUE(app().unload<Hauptmaske>());
        app().doEvents();
    }
};

TEST_F(SavedColoursTest, AWindowSavedWithANewBackgroundLooksTheSameAfterARestart) {
    ProgramWindows windows;
    ASSERT_EQ(Main(windows), StartupResult::Running);
    const Look fresh = lookOf(hm());

    choose(hm().ctl<Menu>(QStringLiteral("menuconfig")));
    auto& settings = app().get<config>();
    ASSERT_TRUE(settings.isShown());
    // The answer has to be queued before the click, because the click opens the dialog. 128 is
    // 0x80, hence "#008000" below.
    dialogs().answerColor(RGB(0, 128, 0));
    clickOn(settings.Command6);
    const Look changed = lookOf(hm());
    EXPECT_EQ(changed.panel, "#008000");
    // The panel's colour is its own: the boxes inside keep theirs.
    EXPECT_EQ(changed.field, fresh.field);
    EXPECT_EQ(changed.notes, fresh.notes);

    dialogs().answerSave(QStringLiteral("velmora.cfg"));
    // The question about overwriting is expected only if the file is already there, so its answer
    // is queued only then.
    if (QFile::exists(vm().WorkDir + "/velmora.cfg"))
        dialogs().answerMsgBox(vbYes, QStringLiteral("Bestehende Datei"));
    clickOn(settings.Command5);

    // The file holds signed 32-bit numbers: the system colours of the boxes are negative.
    QStringList items;
    ASSERT_TRUE(plat::sys::SeqFileReader::readAll(vm().WorkDir + "/velmora.cfg", items));
    ASSERT_EQ(items.size(), 196);
    // Indexes count from 0, so this is the 90th line. The constant 0x80000005 read as a signed
    // number is -2147483643.
    EXPECT_EQ(items[89], QString::number(qint32(vbWindowBackground))); // feld(0).BackColor
    for (const QString& item : items) {
        bool number = false;
        const qint64 v = item.toLongLong(&number);
        if (number) {
            // A colour written unsigned would fail here: 0x80000005 is 2147483653, above the limit
            // of 2147483647. Lines that are not numbers are skipped.
            EXPECT_LE(v, std::numeric_limits<qint32>::max()) << item.toStdString();
        }
    }

    // A restart: a fresh runtime and module state, the same folders.
    ProgramRegistry::reset();
    {
        // No answers are queued for this second run, so a dialog it did not expect fails the test.
        auto scripted = std::make_unique<ScriptedDialogs>();
        scripted->onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        Application again(QStringLiteral("Velmora"), std::move(scripted));
        again.setLiveTimers(false);
        again.onError = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        ProgramRegistry::install(again);
        ProgramWindows windows2;
        ASSERT_EQ(Main(windows2), StartupResult::Running);
        const Look restarted = lookOf(again.get<Hauptmaske>());
        EXPECT_EQ(restarted.panel, changed.panel);
        EXPECT_EQ(restarted.field, fresh.field);
        EXPECT_EQ(restarted.notes, fresh.notes);
        // Runs while the second application still exists, since locals are destroyed only at the
        // closing brace.
        ProgramRegistry::reset();
    }
}

} // namespace
