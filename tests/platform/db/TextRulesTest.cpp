#include "platform/db/GermanText.h"
#include "platform/db/LikePattern.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>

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

// The key read straight from the stored bytes is the key of the decoded text, for texts
// made of the pieces that trip a decoder: letters of one, two, three and four bytes, ones
// without a plain base letter, case pairs of unequal length, stray and overlong bytes.
TEST(GermanText, SortKeysFromStoredBytesAreTheKeysOfTheDecodedText) {
    // clang-format off
    const char* const pieces[] = {
        "a", "Z", " ", "-", "1", "\0", "ß", "Ä", "ö", "Ü", "é", "Ç", "ñ", "Ø", "æ", "İ", "ı", "Σ", "ς", "Ж",
        "\u0308", "\u017F", "\u01C4", "\u01C5", "ẞ", "€", "\u212A", "ﬁ", "😀",
        "\xC3", "\xA4", "\xC0\x80", "\xED\xA0\x80", "\xEF\xBB\xBF", "\xEF\xBF\xBE", "\xF4\x90\x80\x80"};
    // clang-format on
    std::mt19937 rng(38);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int length = int(rng() % 6);
        for (int k = 0; k < length; ++k) {
            const char* piece = pieces[rng() % std::size(pieces)];
            text.append(piece, piece[0] == 0 ? 1 : std::strlen(piece));
        }
        if (rng() % 4 == 0)
            text += "  ";
        SCOPED_TRACE(testing::PrintToString(text));
        const std::string general =
            GermanText::sortKey(QString::fromUtf8(text.data(), qsizetype(text.size())));
        ASSERT_EQ(GermanText::sortKeyUtf8(text), general);
        std::string appended = "\x03x";
        GermanText::appendSortKeyUtf8(appended, text);
        ASSERT_EQ(appended, "\x03x" + general);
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
