#pragma once

#include "tests/support/TestBase.h"

#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Sound.h"

#include <memory>

namespace plat::shared::test {

// A fresh window runtime per test: scripted dialogs (an unexpected question fails the
// test), timers ticked by the test, sounds only recorded.
class FormsFixture : public suite::test::TestBase {
protected:
    void SetUp() override {
        TestBase::SetUp();
        auto d = std::make_unique<plat::forms::ScriptedDialogs>();
        dialogs = d.get();
        d->onUnexpected = [](const QString& what) { ADD_FAILURE() << "unexpected: " << what.toStdString(); };
        app = std::make_unique<plat::forms::Application>(QStringLiteral("Velmora"), std::move(d));
        app->setLiveTimers(false);
        app->onError = [](const QString& m) { ADD_FAILURE() << "handler error: " << m.toStdString(); };
        plat::sys::Sound::startRecording();
        plat::sys::Sound::clearRecorded();
    }
    void TearDown() override {
        // The dialogs belong to the runtime: checked before anything is taken down.
        EXPECT_EQ(dialogs->pending(), 0) << dialogs->pendingDescriptions().join('\n').toStdString();
        releaseProgramState();
        app.reset();
        dialogs = nullptr;
        plat::sys::Sound::stopRecording();
        TestBase::TearDown();
    }

    // A program's own state that refers to the runtime's windows goes before the runtime.
    virtual void releaseProgramState() {}

    plat::forms::ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<plat::forms::Application> app;
};

} // namespace plat::shared::test
