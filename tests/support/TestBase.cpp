#include "TestBase.h"

#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace suite::test {

QString fixturesDir() {
    QString env = qEnvironmentVariable("SUITE_FIXTURES");
    if (!env.isEmpty())
        return env;
    return QStringLiteral(SUITE_SOURCE_DIR "/../shared/fixtures");
}

TestBase::TestBase() = default;
TestBase::~TestBase() = default;

void TestBase::SetUp() {
    auto scripted = std::make_unique<plat::forms::ScriptedDialogs>();
    dialogs_ = scripted.get();
    dialogs_->onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    forms_ = std::make_unique<plat::forms::Application>(QString(), std::move(scripted));
    forms_->setLiveTimers(false);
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
    plat::sys::Clock::setFixed(fixedNow());
}

void TestBase::TearDown() {
    if (dialogs_ && dialogs_->pending() > 0)
        ADD_FAILURE() << "scripted answers never asked for: "
                      << dialogs_->pendingDescriptions().join(QStringLiteral(", ")).toStdString();
    forms_.reset();
    dialogs_ = nullptr;
    plat::sys::Clock::reset();
    plat::sys::Folders::reset();
}

QString TestBase::copyFixture(const QString& relative, const QString& as) const {
    const QString src = fixturesDir() + "/" + relative;
    const QString dst = work(as.isEmpty() ? QFileInfo(relative).fileName() : as);
    QFile::remove(dst);
    if (!QFile::copy(src, dst))
        return {};
    QFile(dst).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    return dst;
}

} // namespace suite::test
