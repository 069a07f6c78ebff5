#include "platform/db/GermanText.h"
#include "platform/db/LikePattern.h"

#include <gtest/gtest.h>

using namespace plat::db;

namespace {

TEST(GermanText, ComparesWithoutCaseAndTrailingBlanksKeepingAccentsApart) {
    struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"Müller", "MÜLLER", 0},  {"Müller", "Müller   ", 0},
        {"Müller", "Muller", 1},  {"Müller", "Mullers", -1},
        {"Ärmel", "Azur", -1},    {"Ärmel", "adler", 1},
        {"Straße", "Strasse", 1}, {"Straße", "Strasset", -1},
        {" a", "a", -1},          {"", "   ", 0},
        {"Zander", "zander", 0},  {"Öl", "Oma", -1},
        {"MÜ", "mü", 0},          {"Mü", "Mu", 1},
        {"İl", "il", 1},          {"\xC3", "\xC3", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(GermanText::compare(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected);
        EXPECT_EQ(GermanText::compareUtf8(c.a, c.b), c.expected);
        EXPECT_EQ(GermanText::equalUtf8(c.a, c.b), c.expected == 0);
        EXPECT_EQ(GermanText::equalUtf8(c.b, c.a), c.expected == 0);
        const int keyOrder = GermanText::sortKeyUtf8(c.a).compare(GermanText::sortKeyUtf8(c.b));
        EXPECT_EQ(keyOrder < 0 ? -1 : (keyOrder > 0 ? 1 : 0), c.expected);
    }
}

TEST(LikePattern, OldWildcards) {
    struct {
        const char* pattern;
        const char* text;
        bool expected;
    } cases[] = {
        {"*mei*", "Schmeister", true},
        {"*MEI*", "meier", true},
        {"*mei*", "Mai", false},
        {"???", "abc", true},
        {"???", "abcd", false},
        {"??1????", "0010000", true},
        {"#.#", "5.3", true},
        {"#", "x", false},
        {"[a-c]x", "Bx", true},
        {"[!a-c]x", "bx", false},
        {"[*]", "*", true},
        {"[*]", "a", false},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"**", "", true},
        {"*", "", true},
        {"Ü*", "über", true},
        {"", "", true},
        {"", "a", false},
        {"[[]x", "[x", true},
        {"abc", "abc ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.text);
        auto p = LikePattern::compile(QString::fromUtf8(c.pattern));
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->matches(QString::fromUtf8(c.text)), c.expected);
        EXPECT_EQ(p->matchesUtf8(c.text), c.expected);
    }
    EXPECT_FALSE(LikePattern::compile(u"[ab").has_value());
}

} // namespace
