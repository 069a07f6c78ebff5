/*
 * Tests the rules by which text is compared, sorted and matched, both on decoded strings and
 * straight on UTF-8 bytes. Two kinds of test share the work: tables with written-down results fix
 * what the right answer is, and broader sweeps demand that a short way gives the same answer as a
 * longer one. The list of tricky texts feeds two of those sweeps, the one over patterns and the
 * one over SQL functions, which runs in an in-memory SQLite database.
 */
#include "platform/db/GermanText.h"
#include "platform/db/LikePattern.h"
#include "platform/db/SqlFunctions.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <variant>

using namespace plat::db;

namespace {

TEST(GermanText, ComparesWithoutCaseAndTrailingBlanksKeepingAccentsApart) {
    // Expected is exactly -1, 0 or 1. Accents count only once the base letters are equal: "Müller"
    // comes after "Muller" (1), yet before "Mullers" (-1), because the extra s decides first.
    // "Straße" against "Strasse" and "Strasset" goes the same way. Leading blanks count, trailing
    // ones do not.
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
        // Equality is asked both ways round, so a shortcut that treats its two arguments
        // differently shows up.
        EXPECT_EQ(GermanText::equalUtf8(c.b, c.a), c.expected == 0);
        // A string's compare promises only the sign of its result, so the sign is folded to -1, 0
        // or 1 first. Plain byte order of two keys has to give the order of the texts, including 0
        // for equal ones.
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
    // The seed is fixed, so each run builds the same texts of nought to five pieces and a failure
    // can be repeated.
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int length = int(rng() % 6);
        for (int k = 0; k < length; ++k) {
            const char* piece = pieces[rng() % std::size(pieces)];
            // The piece "\0" is one zero byte. strlen would give 0 for it and nothing would be
            // added, so its length is set by hand.
            text.append(piece, piece[0] == 0 ? 1 : std::strlen(piece));
        }
        // About one text in four gets two more blanks at its end, since trailing blanks must not
        // change the order.
        if (rng() % 4 == 0)
            text += "  ";
        SCOPED_TRACE(testing::PrintToString(text));
        // The size is passed along so that a zero byte inside the text does not end it early.
        const std::string general =
            GermanText::sortKey(QString::fromUtf8(text.data(), qsizetype(text.size())));
        ASSERT_EQ(GermanText::sortKeyUtf8(text), general);
        // Two bytes already in the buffer must survive, with exactly the key behind them, also
        // when the text is empty.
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
    // A bracket left open gives no pattern at all, so callers have to check the result before they
    // use it.
    EXPECT_FALSE(LikePattern::compile(u"[ab").has_value());
}

// Texts where case, accents, trailing blanks or broken bytes could set a short way apart
// from the long one.
const char* const kTrickyTexts[] = {
    "",
    " ",
    "Müller",
    "MÜLLER",
    "mueller",
    "Mü",
    "MÜ ",
    "Mu",
    "Straße",
    "STRASSE",
    "ß",
    "ss",
    "Kring",
    "Ring ",
    "ring",
    "Ohring",
    "Iring",
    "\xC3",
    "\xC3"
    "A",
    "\x80"
    "ABC",
    "\xFFring",
    "K\u212A",
    "\u0130ring",
    "\U0001D11Ering",
    "ringé",
    "RINGÉ",
    "a\xC3\xBC",
    "12",
    "12 ",
    "M\xC3",
    "\xE2\x84",
    "\xED\xA0\x80ring",
};

TEST(LikePattern, PlainLettersMatchAsTheFullMatcherDoes) {
    // "[x]" holds the same letter as "x", but only the full matcher reads it.
    const char* const needles[] = {"mü", "MÜ",     "ring", "ss", "ß",      "k",
                                   "i",  "straße", "g ",   "é",  "\u212A", "12"};
    for (const char* needle : needles) {
        const QString n = QString::fromUtf8(needle);
        // "mü" becomes "[m]ü". left(1) takes one UTF-16 unit, so a new needle must begin with a
        // letter that fits in one unit, and it must hold no wildcards of its own.
        const QString general = u'[' + n.left(1) + u']' + n.mid(1);
        // The four shapes ask for the whole text, its start, its end and any place in it.
        for (const char* shape : {"%1", "%1*", "*%1", "*%1*"}) {
            const auto plain = LikePattern::compile(QString::fromLatin1(shape).arg(n));
            const auto full = LikePattern::compile(QString::fromLatin1(shape).arg(general));
            ASSERT_TRUE(plain && full);
            for (const char* text : kTrickyTexts) {
                SCOPED_TRACE(QString::fromLatin1(shape).arg(n).toStdString() + " ~ " + text);
                // Only agreement is checked here; which answer is right is fixed by the table in
                // OldWildcards.
                EXPECT_EQ(plain->matchesUtf8(text), full->matchesUtf8(text));
            }
        }
    }
}

using SqlValue = std::variant<std::monostate, sqlite3_int64, double, const char*>;

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must outlive its use by
// the statement; the string literals used here do. An empty variant is bound as Null.
void bindValue(sqlite3_stmt* st, int k, const SqlValue& v) {
    if (const auto* i = std::get_if<sqlite3_int64>(&v))
        sqlite3_bind_int64(st, k, *i);
    else if (const auto* d = std::get_if<double>(&v))
        sqlite3_bind_double(st, k, *d);
    else if (const auto* t = std::get_if<const char*>(&v))
        sqlite3_bind_text(st, k, *t, -1, SQLITE_STATIC);
    else
        sqlite3_bind_null(st, k);
}

// Serves failure messages only; numbers and Null have no text to show.
const char* text(const SqlValue& v) {
    return std::holds_alternative<const char*>(v) ? std::get<const char*>(v) : "(no text)";
}

TEST(SqlFunctions, StartComparedInOneCallAsLeftThenEquality) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_TRUE(SqlFunctions::registerAll(db));
    // Values of every kind in one column; each scan keeps what it prepared for its text.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE cases (k INTEGER PRIMARY KEY, v)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Column v has no declared type, so SQLite stores each value as it is bound: the number 12 and
    // the text "12" stay different values.
    std::vector<SqlValue> values = {SqlValue(), sqlite3_int64(12), sqlite3_int64(-3), 12.5};
    for (const char* t : kTrickyTexts)
        values.push_back(t);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO cases (k, v) VALUES (?, ?)", -1, &insert, nullptr),
              SQLITE_OK);
    for (size_t k = 0; k < values.size(); ++k) {
        // The key is the position in the list, so a failure at "value 7" means values[7].
        sqlite3_bind_int64(insert, 1, sqlite3_int64(k));
        bindValue(insert, 2, values[k]);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        // A statement that has been stepped takes new bindings only after a reset.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);

    sqlite3_stmt* st = nullptr;
    // IS yields 1 also when both sides are Null, where = would yield Null and read as 0. Each
    // parameter is bound once and used on both sides, so they cannot differ in their input.
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT k, jlefteq(v, ?1, ?2) IS jeq(jleft(v, ?1), ?2) FROM cases ORDER BY k",
                           -1, &st, nullptr),
        SQLITE_OK);
    // Besides ordinary lengths: none, more than many of the texts have, a negative one, Null, and
    // a number given as text.
    const SqlValue counts[] = {sqlite3_int64(0), sqlite3_int64(1),  sqlite3_int64(2), sqlite3_int64(3),
                               sqlite3_int64(7), sqlite3_int64(-1), SqlValue(),       "2"};
    // "M\xEF\xBF\xBD" is M and the replacement character, which decoding puts in place of a broken
    // byte. It meets the stored "M\xC3", whose bytes differ but whose decoded text may not.
    const SqlValue needles[] = {"Mü",
                                "mü",
                                "MÜ  ",
                                "Mu",
                                "",
                                " ",
                                "ß",
                                "ss",
                                "STRASSE",
                                "i",
                                "\u0130",
                                "k",
                                "\u212A",
                                "é",
                                "ringé",
                                "\xC3",
                                "M\xEF\xBF\xBD",
                                "\U0001D11E",
                                "12",
                                sqlite3_int64(12),
                                12.0,
                                1.5,
                                SqlValue()};
    for (const SqlValue& n : counts)
        for (const SqlValue& needle : needles) {
            bindValue(st, 1, n);
            bindValue(st, 2, needle);
            size_t rows = 0;
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                const auto k = size_t(sqlite3_column_int64(st, 0));
                EXPECT_EQ(sqlite3_column_int(st, 1), 1) << "value " << k << ", needle " << text(needle);
                ++rows;
            }
            // Null and the text "2" are not integers, so they take the ordinary branch.
            const bool negative = std::holds_alternative<sqlite3_int64>(n) && std::get<sqlite3_int64>(n) < 0;
            if (negative) {
                SCOPED_TRACE(text(needle));
                // The same error either way, at the first value that is not Null.
                EXPECT_EQ(rc, SQLITE_ERROR);
                // The message belongs to the connection and later calls may replace it, so it is
                // read before the reset.
                EXPECT_STREQ(sqlite3_errmsg(db), "Ungültiger Prozeduraufruf: LEFT mit negativer Länge.");
            } else {
                EXPECT_EQ(rc, SQLITE_DONE);
                // Without this count, a scan that stopped early would pass, as the loop checks
                // only the rows it gets.
                EXPECT_EQ(rows, values.size());
            }
            // Needed before the next pair is bound. One statement serves all pairs, so anything
            // wrongly kept from an earlier needle would show as a mismatch.
            sqlite3_reset(st);
        }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

} // namespace
