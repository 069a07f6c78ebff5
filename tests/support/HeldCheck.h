#pragma once

#include "platform/db/FileCheck.h"
#include "platform/forms/Application.h"

#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace suite::test {

// A program's whole-file check kept by a FileCheck::Hold, so the test acts while it surely
// runs: lets its verdict come and handles events until the program has been given it.
inline void letTheVerdictCome(plat::db::FileCheck::Hold& hold, const plat::db::FileCheck& check) {
    hold.release();
    QDeadlineTimer deadline(60000);
    while (check.running() && !deadline.hasExpired())
        plat::forms::Application::current().doEvents();
    ASSERT_FALSE(check.running());
}

} // namespace suite::test
