#pragma once

#include "tests/support/TestBase.h"
#include "tests/support/UserActions.h"

#include "platform/forms/Application.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Sound.h"

namespace plat::shared::test {

// The test's runtime with the windows a program declares (windows(), the registry the
// runtime loads them from), scripted dialogs (an unexpected question fails the test),
// timers ticked by the test, sounds only recorded.
class FormsFixture : public suite::test::TestBase {
protected:
    void SetUp() override {
        TestBase::SetUp();
        app = &forms();
        dialogs = &TestBase::dialogs();
        app->setTitle(QStringLiteral("Velmora"));
        app->setRegistry(windows());
        plat::sys::Sound::startRecording();
        plat::sys::Sound::clearRecorded();
    }
    void TearDown() override {
        TestBase::TearDown();
        app = nullptr;
        dialogs = nullptr;
    }

    // The windows the test touches, as the program's registry declares them.
    virtual plat::forms::FormRegistry windows() const { return {}; }
    plat::forms::ScriptedDialogs* dialogs = nullptr;
    plat::forms::Application* app = nullptr;
};

} // namespace plat::shared::test
