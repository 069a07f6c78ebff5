#pragma once

#include "tests/platform/shared/FormsFixture.h"

#include "velmora/app/ProgramRegistry.h"
#include "velmora/core/Velmora.h"
#include "velmora/settings/ProgramSettings.h"

namespace velmora::settings::test {

// The window runtime of the address book as the program starts it (its registry, a fresh
// module state) with the working folder set.
class VelmoraFixture : public plat::shared::test::FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        ProgramRegistry::install(*app);
        vm().WorkDir = workDir();
        vm().ReadOnlyFlag = QStringLiteral("0");
    }
    void releaseProgramState() override { ProgramRegistry::reset(); }
};

} // namespace velmora::settings::test
