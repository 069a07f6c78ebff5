/*
 * Turns a wildcard pattern into a list of tokens and tests texts against it. Compiling folds the
 * pattern's case first, and matching folds the text the same way, so both sides compare as folded
 * code points. A pattern of plain letters, with a star at either end or none, also gets a shape
 * and a needle, which the UTF-8 matcher compares directly; other patterns walk the tokens with
 * back-tracking. The QString matcher walks the tokens for every pattern but a lone star, so a
 * change to token matching must keep agreeing with the plain shortcuts.
 */
#include "platform/db/LikePattern.h"

#include "platform/db/GermanText.h"

#include <algorithm>

namespace plat::db {

namespace {

// Characters of the longest text whose folding buffer a thread keeps between calls.
constexpr size_t kKeptBuffer = 4096;

std::u32string foldedCodePoints(QStringView s) {
    std::u32string out;
    out.reserve(size_t(s.size()));
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t c = s[i].unicode();
        // A surrogate pair becomes one code point, so a single "?" takes it whole. A surrogate
        // without its partner goes through as a character of its own.
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            ++i;
        }
        out += GermanText::foldChar(c);
    }
    return out;
}

// The code point at i, folded, with i moved past it. Lenient: a lead byte takes as many
// bytes after it as it announces, whatever they are.
char32_t nextFoldedUtf8(std::string_view s, size_t& i) {
    const unsigned char b = s[i++];
    if (b < 0x80)
        return (b >= 'A' && b <= 'Z') ? char32_t(b + 32) : char32_t(b);
    char32_t c;
    int extra;
    if ((b & 0xE0) == 0xC0) {
        c = b & 0x1F;
        extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
        c = b & 0x0F;
        extra = 2;
    } else {
        c = b & 0x07;
        extra = 3;
    }
    // Each further byte adds its low six bits: C3 84 starts as 3 and becomes 3 * 64 + 4 = 0xC4.
    // The bound on i ends a sequence cut off by the end of the text with the bits read so far.
    for (int k = 0; k < extra && i < s.size(); ++k, ++i)
        c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return GermanText::foldChar(c);
}

// Into a buffer kept by the caller, so a search over many rows allocates once.
void foldedCodePointsUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    for (size_t i = 0; i < s.size();)
        out += nextFoldedUtf8(s, i);
}

bool isAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

// Compares only the first needle.size() characters. The text must be at least that long and the
// needle already in lower case, since only the text is lowered here.
bool equalFoldedAscii(std::string_view text, std::string_view needle) {
    for (size_t i = 0; i < needle.size(); ++i)
        if (lowerAscii(text[i]) != needle[i])
            return false;
    return true;
}

} // namespace

// Any token but a literal ends the run, even a set of one character. The first of two equally long
// runs wins; "ab*cde?f" gives "cde", and a pattern without literals an empty string.
QString LikePattern::longestLiteral() const {
    std::u32string best, run;
    for (const Token& t : tokens_) {
        if (t.kind == Kind::Literal) {
            run += t.ch;
            if (run.size() > best.size())
                best = run;
        } else {
            run.clear();
        }
    }
    return QString::fromStdU32String(best);
}

std::pair<int, QString> LikePattern::leadingAnyChars() const {
    size_t i = 0;
    while (i < tokens_.size() && tokens_[i].kind == Kind::AnyChar)
        ++i;
    std::u32string run;
    for (; i < tokens_.size() && tokens_[i].kind == Kind::Literal; ++i)
        run += tokens_[i].ch;
    return {int(i - run.size()), QString::fromStdU32String(run)};
}

std::optional<LikePattern> LikePattern::compile(QStringView pattern) {
    LikePattern p;
    // Folding comes before parsing, so the ends of a range are folded too: [A-Z] is kept as a-z
    // and fits the folded text.
    const std::u32string cps = foldedCodePoints(pattern);
    for (size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        Token t;
        // Stars in a row become one token. The test for a lone star and findPlainShape, which
        // takes off one star at each end, both rely on this.
        if (c == U'*') {
            if (!p.tokens_.empty() && p.tokens_.back().kind == Kind::Star)
                continue;
            t.kind = Kind::Star;
        } else if (c == U'?') {
            t.kind = Kind::AnyChar;
        } else if (c == U'#') {
            t.kind = Kind::Digit;
        } else if (c == U'[') {
            size_t j = i + 1;
            t.kind = Kind::Set;
            if (j < cps.size() && cps[j] == U'!') {
                t.negated = true;
                ++j;
            }
            bool closed = false;
            bool first = true;
            for (; j < cps.size(); ++j) {
                // A "]" right after "[" or "[!" is a member of the set, so "[]a]" matches "]" or
                // "a", while "[]" alone counts as unclosed.
                if (cps[j] == U']' && !first) {
                    closed = true;
                    break;
                }
                first = false;
                // A "-" makes a range only between two characters: in "[a-]" it stands for itself.
                // A range written backwards, such as z-a, holds no character.
                if (j + 2 < cps.size() && cps[j + 1] == U'-' && cps[j + 2] != U']') {
                    t.ranges.push_back({cps[j], cps[j + 2]});
                    j += 2;
                } else {
                    t.ranges.push_back({cps[j], cps[j]});
                }
            }
            if (!closed)
                return std::nullopt; // an unclosed bracket cannot be read
            // Stops on the closing bracket; the loop's own step moves past it.
            i = j;
        } else {
            t.kind = Kind::Literal;
            t.ch = c;
        }
        p.tokens_.push_back(std::move(t));
    }
    p.allStars_ = p.tokens_.size() == 1 && p.tokens_[0].kind == Kind::Star;
    p.findPlainShape();
    return p;
}

// Each early return leaves the shape General, which sends matching to the tokens. "*ab*" leaves
// "ab" with stars on both sides, so Contains.
void LikePattern::findPlainShape() {
    // Letters with a star at either end or none: the usual search patterns.
    size_t first = 0, last = tokens_.size();
    const bool leading = last > 0 && tokens_[0].kind == Kind::Star;
    first += leading;
    // Looks only beyond a leading star, so a lone "*" is not counted at both ends.
    const bool trailing = last > first && tokens_[last - 1].kind == Kind::Star;
    last -= trailing;
    if (first >= last)
        return; // empty, or stars only
    std::u32string needle;
    for (size_t k = first; k < last; ++k) {
        if (tokens_[k].kind != Kind::Literal)
            return;
        needle += tokens_[k].ch;
    }
    shape_ = leading ? (trailing ? Shape::Contains : Shape::EndsWith)
                     : (trailing ? Shape::StartsWith : Shape::Exact);
    needle_ = std::move(needle);
    if (std::all_of(needle_.begin(), needle_.end(), [](char32_t c) { return c < 0x80; }))
        asciiNeedle_ = std::string(needle_.begin(), needle_.end());
}

bool LikePattern::plainMatchAscii(std::string_view text) const {
    // An ASCII text folds to ASCII only, so a needle with other letters is never in it.
    if (!asciiNeedle_)
        return false;
    const std::string_view n = *asciiNeedle_;
    if (text.size() < n.size())
        return false;
    switch (shape_) {
    case Shape::Exact:
        return text.size() == n.size() && equalFoldedAscii(text, n);
    case Shape::StartsWith:
        return equalFoldedAscii(text, n);
    case Shape::EndsWith:
        return equalFoldedAscii(text.substr(text.size() - n.size()), n);
    case Shape::Contains:
        // A plain shape has at least one letter, so n[0] exists. The bound leaves room for the
        // whole needle at each start, as equalFoldedAscii needs: 5 characters and a needle of 2
        // give starts 0 to 3.
        for (size_t i = 0; i + n.size() <= text.size(); ++i)
            if (lowerAscii(text[i]) == n[0] && equalFoldedAscii(text.substr(i), n))
                return true;
        return false;
    case Shape::General:
        break;
    }
    return false;
}

bool LikePattern::plainMatch(std::u32string_view folded) const {
    const std::u32string_view n = needle_;
    switch (shape_) {
    case Shape::Exact:
        return folded == n;
    case Shape::StartsWith:
        return folded.starts_with(n);
    case Shape::EndsWith:
        return folded.ends_with(n);
    case Shape::Contains:
        return folded.find(n) != std::u32string_view::npos;
    case Shape::General:
        break;
    }
    return false;
}

bool LikePattern::tokenMatches(const Token& t, char32_t c) const {
    switch (t.kind) {
    case Kind::Literal:
        return t.ch == c;
    case Kind::AnyChar:
        return true;
    case Kind::Digit:
        return c >= U'0' && c <= U'9';
    case Kind::Set: {
        bool in = false;
        for (const Range& r : t.ranges)
            if (c >= r.from && c <= r.to) {
                in = true;
                break;
            }
        // Negation flips the result: for [!a-c], "b" is in the range and fails, "x" is not and
        // matches.
        return in != t.negated;
    }
    case Kind::Star:
        return true;
    }
    return false;
}

// Only the latest star is retried, since it can take up whatever an earlier one might have. With
// "*ab" on "aab", the star first takes nothing and "b" fails against the second "a"; the star then
// takes one character and "ab" fits the rest.
bool LikePattern::matchFrom(const std::u32string& s, size_t si, size_t ti) const {
    // Iterative with one back-track point per star: linear for the usual patterns.
    size_t starT = std::u32string::npos, starS = 0;
    while (si < s.size() || ti < tokens_.size()) {
        if (ti < tokens_.size()) {
            const Token& t = tokens_[ti];
            if (t.kind == Kind::Star) {
                starT = ti++;
                starS = si;
                continue;
            }
            if (si < s.size() && tokenMatches(t, s[si])) {
                ++si;
                ++ti;
                continue;
            }
        }
        // Each retry gives the star one character more, which bounds the retries by the text's
        // length. A star at the pattern's end uses up the remaining text this way too.
        if (starT != std::u32string::npos && starS < s.size()) {
            ti = starT + 1;
            si = ++starS;
            continue;
        }
        return false;
    }
    return true;
}

bool LikePattern::matches(QStringView text) const {
    if (allStars_)
        return true;
    return matchFrom(foldedCodePoints(text), 0, 0);
}

bool LikePattern::matchesUtf8(std::string_view text) const {
    if (allStars_)
        return true;
    // The ASCII way compares bytes in place and needs no folding buffer.
    if (shape_ != Shape::General && isAscii(text))
        return plainMatchAscii(text);
    // One buffer per thread: a scan calls this for every row.
    thread_local std::u32string folded;
    foldedCodePointsUtf8(text, folded);
    const bool match = shape_ != Shape::General ? plainMatch(folded) : matchFrom(folded, 0, 0);
    // Comes after the match, which still reads the buffer. The swap gives the memory back, where
    // clear() would keep the capacity.
    if (folded.capacity() > kKeptBuffer)
        std::u32string().swap(folded); // a long memo is not kept for the rest of the run
    return match;
}

} // namespace plat::db
