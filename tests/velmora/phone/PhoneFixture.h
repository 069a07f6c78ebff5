#pragma once

#include "platform/comm/ModemSimulator.h"
#include "tests/velmora/entry/EntryFixture.h"
#include "velmora/phone/DIALER.h"
#include "velmora/phone/Form10.h"

#include <functional>

namespace velmora::test {

// The address book with a simulated modem on COM3 and an empty call log in the working
// folder. What the user does while a modem wait runs is scripted with whileWaiting: the
// wait's event pass runs each step until it reports done.
class PhoneTest : public EntryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    DIALER& dialer() { return forms().get<DIALER>(); }
    Form10& modem() { return forms().get<Form10>(); }
    // Makes Telephone.mdb with these rows (name, number; a null number for "\x01") and
    // opens it as the program does.
    void openCallLog(const QList<QPair<QString, QString>>& rows = {});
    int callLogRows();
    // A step run in every pass of a modem wait until it returns true.
    void whileWaiting(std::function<bool()> step);

    plat::comm::ModemSimulator sim;

private:
    std::vector<std::function<bool()>> steps_;
    bool inSteps_ = false;
};

} // namespace velmora::test
