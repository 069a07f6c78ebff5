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

    // Real Qt input on a control, by name.
    static void clickOn(plat::forms::Control& c);
    static void key(plat::forms::Control& c, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    static void typeInto(plat::forms::Control& c, const QString& text);
    static void clickLine(plat::forms::ListBox& list, int row, bool twice = false);
    static void clickWindow(plat::forms::Form& f);
    plat::forms::Control& main(const char* name) { return *hm().control(QString::fromLatin1(name)); }

    // The printer the result lists print on.
    plat::print::RecordingSurface* printer = nullptr;
};

} // namespace velmora::test
