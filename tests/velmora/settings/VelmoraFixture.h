#pragma once

#include "tests/platform/shared/FormsFixture.h"

#include "velmora/core/Velmora.h"
#include "velmora/settings/ProgramSettings.h"

namespace velmora::settings::test {

// The window runtime with a fresh module state of the address book, the working folder
// set and the settings windows known by name.
class VelmoraFixture : public plat::shared::test::FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        Velmora::reset();
        vm().WorkDir = workDir();
        vm().ReadOnlyFlag = QStringLiteral("0");
        ProgramSettings::RegisterWindows();
    }
    void TearDown() override {
        Velmora::reset();
        app.reset();
        FormsFixture::TearDown();
    }
};

} // namespace velmora::settings::test
