#pragma once

#include "tests/velmora/entry/EntryFixture.h"

#include "platform/forms/Control.h"
#include "platform/print/RecordingSurface.h"

namespace plat::forms {
class ListBox;
}

namespace velmora::test {

// The address book with the search windows wired, on a small address table: entries with
// Nulls, umlauts, an apostrophe and running numbers that begin alike (12, 120, 123).
class SearchTest : public EntryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The fixture table (entries 1..123, most of them empty), current entry 1.
    void openFixture();
    // Shows this entry as the current one.
    void showEntry(int number);

    plat::forms::Control& main(const char* name) { return *hm().control(QString::fromLatin1(name)); }

    // The printer the result lists print on.
    plat::print::RecordingSurface* printer = nullptr;
};

} // namespace velmora::test
