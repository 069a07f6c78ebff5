#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace suite::test {

// Every test gets its own Windows and program folders, a working folder and a fixed
// clock; TearDown puts everything back so no test sees another's state.
class TestBase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString windowsDir() const { return tmp_.path() + "/windows"; }
    QString programDir() const { return tmp_.path() + "/program"; }
    QString workDir() const { return tmp_.path() + "/work"; }
    // Path of a file inside the working folder.
    QString work(const QString& name) const { return workDir() + "/" + name; }

    // Copies a file from ../shared/fixtures (read-only in CI) into the working folder.
    QString copyFixture(const QString& relative, const QString& as = {}) const;

    static QDateTime fixedNow() { return QDateTime(QDate(2026, 3, 14), QTime(10, 30, 0)); }

private:
    QTemporaryDir tmp_;
};

// Absolute path of the shared fixtures folder.
QString fixturesDir();

} // namespace suite::test
