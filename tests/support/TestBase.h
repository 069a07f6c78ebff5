#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace plat::forms {
class Application;
class ScriptedDialogs;
} // namespace plat::forms

namespace suite::test {

// Every test gets its own Windows, program and cache folders, a working folder, a fixed clock
// and a fresh window runtime whose dialogs are scripted; TearDown puts everything back so
// no test sees another's state: the program's own state (releaseProgramState), the
// runtime, then the global seams (clock, folders, recorded sounds and program starts,
// the index progress report, the current folder).
//
// The runtime: forms() is the running program's plat::forms::Application (timers only
// tick when the test ticks them). dialogs() answers message boxes, input boxes, common
// dialogs and modal windows from a script:
//   dialogs().answerMsgBox(plat::forms::vbYes, "Speichern");
//   form.control("cmdOk")->click();
//   EXPECT_EQ(dialogs().last().prompt, "...");
// A question the script does not expect fails the test (and gets Cancel); answers left
// unused at the end fail it too. An exception caught at a handler boundary fails the test
// unless allowHandlerErrors() was called.
class TestBase : public ::testing::Test {
protected:
    TestBase();
    ~TestBase() override;
    void SetUp() override;
    void TearDown() override;

    plat::forms::Application& forms() const { return *forms_; }
    // The scripted seam of the runtime (the one a test set with setDialogs, if scripted).
    plat::forms::ScriptedDialogs& dialogs() const;
    // The handler errors reported so far are expected by the test.
    void allowHandlerErrors() { handlerErrorsAllowed_ = true; }
    // A program's own state that refers to the runtime's windows goes before the runtime.
    virtual void releaseProgramState() {}

    QString windowsDir() const { return tmp_.path() + "/windows"; }
    QString programDir() const { return tmp_.path() + "/program"; }
    // The programs' cache folder (their working folders), not made until a program makes it.
    QString cacheDir() const { return tmp_.path() + "/cache"; }
    QString workDir() const { return tmp_.path() + "/work"; }
    // Path of a file inside the working folder.
    QString work(const QString& name) const { return workDir() + "/" + name; }

    // Copies a file from tests/fixtures into the working folder (tests may change the copy).
    QString copyFixture(const QString& relative, const QString& as = {}) const;

    static QDateTime fixedNow() { return QDateTime(QDate(2026, 3, 14), QTime(10, 30, 0)); }

private:
    QTemporaryDir tmp_;
    QString startDir_;
    std::unique_ptr<plat::forms::Application> forms_;
    bool handlerErrorsAllowed_ = false;
};

// Absolute path of the project's fixtures folder, tests/fixtures.
QString fixturesDir();

} // namespace suite::test
