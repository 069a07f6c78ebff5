#pragma once

#include "tests/velmora/search/SearchFixture.h"

namespace velmora::test {

// The address book on a few entries with generated pictures of known size.
class PagesTest : public SearchTest {
protected:
    // A picture of w x h pixels in the working folder.
    QString picture(const QString& name, int w, int h, const char* format = "PNG");
    // The status line's text.
    QString status();
};

} // namespace velmora::test
