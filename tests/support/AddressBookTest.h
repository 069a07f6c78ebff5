#pragma once

#include "tests/support/AddressDatabase.h"
#include "tests/support/TestBase.h"
#include "tests/support/UserActions.h"

#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/core/Velmora.h"

namespace velmora::test {

using Row = suite::test::Row;

// The address book's tests act as a user does, through the shared real-event actions.
using namespace suite::test::actions;

// The address book's runtime as main() makes it: the test's one window runtime under the
// program's title, made the address book's by its registry (fresh module state, windows
// by name, the main window's services), the module state's working folder the test's.
// The module state and the late-bound routines go before the runtime.
class AddressBookTest : public suite::test::TestBase {
protected:
    void SetUp() override {
        TestBase::SetUp();
        forms().setTitle(QStringLiteral("Velmora"));
        ProgramRegistry::install(forms());
        vm().WorkDir = workDir();
    }
    void releaseProgramState() override { ProgramRegistry::reset(); }
};

} // namespace velmora::test
