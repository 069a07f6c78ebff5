#pragma once

#include <QString>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace plat::db {

// A pattern of the old LIKE: * any run, ? one character, # one digit, [abc] [a-z] [!x]
// one of / none of a set ([*] matches a star). Matching ignores case.
class LikePattern {
public:
    // Empty optional when the pattern cannot be read (an unclosed '[').
    static std::optional<LikePattern> compile(QStringView pattern);

    bool matches(QStringView text) const;
    // The longest stretch of plain characters (in lower case) that every match contains.
    QString longestLiteral() const;
    // How many "?" the pattern starts with, and the plain characters (folded) right after them.
    std::pair<int, QString> leadingAnyChars() const;
    bool matchesUtf8(std::string_view text) const;

private:
    enum class Kind { Literal, AnyChar, Digit, Set, Star };
    struct Range {
        char32_t from, to;
    };
    struct Token {
        Kind kind;
        char32_t ch = 0;
        bool negated = false;
        std::vector<Range> ranges;
    };
    // Letters only, with a star at either end or none: matched without back-tracking.
    enum class Shape { General, Exact, StartsWith, EndsWith, Contains };
    void findPlainShape();
    bool plainMatchAscii(std::string_view text) const;
    bool plainMatch(std::u32string_view folded) const;
    bool matchFrom(const std::u32string& s, size_t si, size_t ti) const;
    bool tokenMatches(const Token& t, char32_t c) const;

    std::vector<Token> tokens_;
    bool allStars_ = false;
    Shape shape_ = Shape::General;
    std::u32string needle_;                  // the letters, folded
    std::optional<std::string> asciiNeedle_; // the same when all are ASCII
};

} // namespace plat::db
