/*
 * Sets up and clears away the surroundings of a test. SetUp builds the runtime with scripted
 * dialogs, then turns the process-wide folders and clock to temporary and fixed values. TearDown
 * reads the unused answers while the runtime still exists, lets the program drop its state,
 * destroys the runtime and only then resets the global seams. A fixture that overrides either must
 * call the base version.
 */
#include "TestBase.h"

#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/Printer.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/ProgramStarter.h"
#include "platform/system/Sound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace suite::test {

QString fixturesDir() {
    return QStringLiteral(SUITE_SOURCE_DIR "/tests/fixtures");
}

// Defined here, like the destructor, because the header only declares Application and unique_ptr
// needs the full type to delete it.
TestBase::TestBase() = default;

// Looked up at each call, since a test may have put in another seam with setDialogs.
plat::forms::ScriptedDialogs& TestBase::dialogs() const {
    auto* scripted = dynamic_cast<plat::forms::ScriptedDialogs*>(&forms_->dialogs());
    if (!scripted)
        throw std::logic_error("the dialog seam of this test is not scripted");
    return *scripted;
}
TestBase::~TestBase() = default;

void TestBase::SetUp() {
    startDir_ = QDir::currentPath();
    auto scripted = std::make_unique<plat::forms::ScriptedDialogs>();
    scripted->onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    forms_ = std::make_unique<plat::forms::Application>(QString(), std::move(scripted));
    forms_->setLiveTimers(false);
    // The flag is read when an error arrives, so allowHandlerErrors() must come before the action
    // that raises it.
    forms_->onError = [this](const QString& message) {
        if (!handlerErrorsAllowed_)
            ADD_FAILURE() << "handler error: " << message.toStdString();
    };
    ASSERT_TRUE(tmp_.isValid());
    QDir().mkpath(windowsDir());
    QDir().mkpath(programDir());
    QDir().mkpath(workDir());
    plat::sys::Folders::setWindowsDir(windowsDir());
    plat::sys::Folders::setProgramDir(programDir());
    plat::sys::Folders::setCacheDir(cacheDir());
    plat::sys::Clock::setFixed(fixedNow());
}

void TestBase::TearDown() {
    auto* scripted = forms_ ? dynamic_cast<plat::forms::ScriptedDialogs*>(&forms_->dialogs()) : nullptr;
    if (scripted && scripted->pending() > 0)
        ADD_FAILURE() << "scripted answers never asked for: "
                      << scripted->pendingDescriptions().join(QStringLiteral(", ")).toStdString();
    releaseProgramState();
    forms_.reset();
    plat::sys::Clock::reset();
    plat::sys::Folders::reset();
    plat::sys::Sound::stopRecording();
    plat::sys::ProgramStarter::stopRecording();
    plat::db::Database::setIndexProgress({});
    plat::print::installPrinter(nullptr); // a printer set up in the test leaves with it
    // Leaves the temporary folder before tmp_ deletes it with the fixture.
    if (!startDir_.isEmpty())
        QDir::setCurrent(startDir_);
}

QString TestBase::copyFixture(const QString& relative, const QString& as) const {
    const QString src = fixturesDir() + "/" + relative;
    const QString dst = work(as.isEmpty() ? QFileInfo(relative).fileName() : as);
    // QFile::copy refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(dst);
    if (!QFile::copy(src, dst))
        return {};
    // The copy takes over the fixture's permissions, which may be read-only.
    QFile(dst).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    return dst;
}

} // namespace suite::test
