#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <string>
#include <string_view>

namespace plat::db {

// How the database compares and sorts text: without regard to case, German letters in
// their German place (ä with a, ß as ss), trailing blanks ignored. Equality keeps
// accents apart ('Müller' <> 'Muller'); order puts them beside their base letter.
class GermanText {
public:
    // -1, 0, 1. Used by criteria (=, <, >) and by sorting.
    static int compare(QStringView a, QStringView b);
    static int compareUtf8(std::string_view a, std::string_view b);
    // compareUtf8(a, b) == 0, without building sort keys.
    static bool equalUtf8(std::string_view a, std::string_view b);
    // A text prepared for many equalUtf8 calls with it: its trailing blanks gone, its
    // characters folded. Empty optional for broken UTF-8.
    struct EqualityKey {
        std::string text;
        bool ascii = true;
        std::u32string folded;
    };
    static std::optional<EqualityKey> equalityKey(std::string_view text);
    // equalUtf8(text, key.text).
    static bool equalsKey(std::string_view text, const EqualityKey& key);
    // The first n characters as UTF-16 counts them, cut from the UTF-8 text itself; nullopt
    // when a character beyond the first plane (two UTF-16 units) or a malformed one comes
    // first, which the long way decodes as Qt does.
    static std::optional<std::string_view> leftUtf8(std::string_view s, qint64 n);
    // equalUtf8 of the first n characters of s (as LEFT cuts them) and key.text: no copy of
    // the left part, nothing decoded twice.
    static bool leftEqualsKey(std::string_view s, qint64 n, const EqualityKey& key);

    // Sort key whose byte order is compare()'s order (primary letters, then accents).
    static std::string sortKey(QStringView text);
    static std::string sortKeyUtf8(std::string_view text);
    // Appends sortKeyUtf8(text) to out: the letters of the first two UTF-8 planes come
    // from a table, so a sort of many rows builds no string per row.
    static void appendSortKeyUtf8(std::string& out, std::string_view text);

    // Lower case with accents kept: what LIKE matches against.
    static char32_t foldChar(char32_t c);

private:
    static void appendPrimary(std::string& out, char32_t c);
};

} // namespace plat::db
