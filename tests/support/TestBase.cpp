#include "TestBase.h"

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

void TestBase::SetUp() {
    ASSERT_TRUE(tmp_.isValid());
    QDir().mkpath(windowsDir());
    QDir().mkpath(programDir());
    QDir().mkpath(workDir());
    plat::sys::Folders::setWindowsDir(windowsDir());
    plat::sys::Folders::setProgramDir(programDir());
    plat::sys::Clock::setFixed(fixedNow());
}

void TestBase::TearDown() {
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
