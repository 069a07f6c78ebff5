#include "platform/db/GermanText.h"

#include <QChar>
#include <QString>
#include <cstring>

namespace plat::db {

namespace {

bool isAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

QStringView trimRight(QStringView s) {
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

template <class F> void forEachCodePoint(QStringView s, F f) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            ++i;
        }
        f(c);
    }
}

// The well-formed UTF-8 character at i, with i moved past it; false for a malformed one.
bool nextCodePoint(std::string_view s, size_t& i, char32_t& out) {
    const auto at = [&s](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned c = at(i);
    int extra = 0;
    unsigned low = 0x80, high = 0xBF; // the range of the second byte
    if (c < 0x80) {
        out = c;
        ++i;
        return true;
    }
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        out = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        out = c & 0x0F;
        low = c == 0xE0 ? 0xA0 : 0x80;
        high = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        out = c & 0x07;
        low = c == 0xF0 ? 0x90 : 0x80;
        high = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned d = at(i + size_t(k));
        if (k == 1 ? (d < low || d > high) : (d & 0xC0) != 0x80)
            return false;
        out = (out << 6) | (d & 0x3F);
    }
    i += size_t(extra) + 1;
    return true;
}

// The bytes of the well-formed UTF-8 character at i when it is one UTF-16 unit, else 0.
size_t bmpCharSize(std::string_view s, size_t i) {
    const auto at = [&s](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const auto follows = [&at](size_t k) { return (at(k) & 0xC0) == 0x80; };
    const unsigned c = at(i);
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return follows(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF && follows(i + 1) && follows(i + 2)) {
        const unsigned d = at(i + 1);
        if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0)) // overlong, or a surrogate
            return 0;
        return 3;
    }
    return 0;
}

} // namespace

bool GermanText::equalUtf8(std::string_view a, std::string_view b) {
    a = trimRight(a);
    b = trimRight(b);
    const bool asciiA = isAscii(a), asciiB = isAscii(b);
    // Only a text beyond ASCII has its accents in its key: with the letters alike, the
    // keys differ when one text has them and the other has not.
    if (asciiA != asciiB)
        return false;
    if (asciiA) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (foldChar(static_cast<unsigned char>(a[i])) != foldChar(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t x, y;
        if (!nextCodePoint(a, i, x) || !nextCodePoint(b, j, y))
            return compareUtf8(a, b) == 0; // decoded as Qt decodes it
        if (foldChar(x) != foldChar(y))
            return false;
    }
    return i == a.size() && j == b.size();
}

std::optional<std::string_view> GermanText::leftUtf8(std::string_view s, qint64 n) {
    size_t end = 0;
    for (qint64 units = 0; end < s.size() && units < n; ++units) {
        const size_t size = bmpCharSize(s, end);
        if (size == 0)
            return std::nullopt;
        end += size;
    }
    return s.substr(0, end);
}

bool GermanText::leftEqualsKey(std::string_view s, qint64 n, const EqualityKey& key) {
    if (key.ascii) {
        // A left part with any other character (or broken bytes, which decode to one)
        // never equals an ASCII text, and equalsKey says so at its first byte beyond
        // ASCII: the first n bytes stand for the first n characters.
        return equalsKey(s.substr(0, size_t(std::min<qint64>(n, qint64(s.size())))), key);
    }
    if (const auto left = leftUtf8(s, n))
        return equalsKey(*left, key);
    const QByteArray slow = QString::fromUtf8(s.data(), qsizetype(s.size())).left(qsizetype(n)).toUtf8();
    return equalUtf8(std::string_view(slow.constData(), size_t(slow.size())), key.text);
}

std::optional<GermanText::EqualityKey> GermanText::equalityKey(std::string_view text) {
    EqualityKey key;
    text = trimRight(text);
    key.text = std::string(text);
    key.folded.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        if (!nextCodePoint(text, i, c))
            return std::nullopt;
        key.ascii = key.ascii && c < 0x80;
        key.folded += foldChar(c);
    }
    return key;
}

bool GermanText::equalsKey(std::string_view text, const EqualityKey& key) {
    text = trimRight(text);
    if (key.ascii) {
        // Only an ASCII text equals an ASCII one.
        if (text.size() != key.folded.size())
            return false;
        for (size_t i = 0; i < text.size(); ++i) {
            const unsigned char c = text[i];
            if (c >= 0x80 || foldChar(c) != key.folded[i])
                return false;
        }
        return true;
    }
    bool ascii = true;
    size_t i = 0, j = 0;
    while (i < text.size() && j < key.folded.size()) {
        char32_t c;
        if (!nextCodePoint(text, i, c))
            return equalUtf8(text, key.text); // decoded as Qt decodes it
        ascii = ascii && c < 0x80;
        if (foldChar(c) != key.folded[j++])
            return false;
    }
    return i == text.size() && j == key.folded.size() && !ascii;
}

char32_t GermanText::foldChar(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return QChar::toLower(c);
}

void GermanText::appendPrimary(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char((c >= 'A' && c <= 'Z') ? c + 32 : c);
        return;
    }
    c = QChar::toLower(c);
    if (c == U'ß') {
        out += "ss";
        return;
    }
    // Accented Latin letters sort with their base letter.
    const QString d = QChar::decomposition(c);
    if (!d.isEmpty() && QChar::decompositionTag(c) == QChar::Canonical && d[0].unicode() < 0x80) {
        out += char(QChar::toLower(d[0].unicode()));
        return;
    }
    appendUtf8(out, c);
}

std::string GermanText::sortKey(QStringView text) {
    text = trimRight(text);
    std::string primary;
    primary.reserve(text.size() + 2);
    bool accents = false;
    forEachCodePoint(text, [&](char32_t c) {
        appendPrimary(primary, c);
        if (c >= 0x80)
            accents = true;
    });
    if (!accents)
        return primary;
    // Second level: the lower-case letters with their accents, after a separator below
    // every letter, so 'Muller' < 'Müller' < 'Mullers'.
    primary += '\x01';
    forEachCodePoint(text, [&](char32_t c) { appendUtf8(primary, foldChar(c)); });
    return primary;
}

std::string GermanText::sortKeyUtf8(std::string_view text) {
    std::string out;
    appendSortKeyUtf8(out, text);
    return out;
}

namespace {

// The key bytes of one character below U+0800, made once by the general rules.
struct KeyChar {
    char primary[4];
    char folded[4];
    unsigned char primaryLen = 0, foldedLen = 0;
};

} // namespace

void GermanText::appendSortKeyUtf8(std::string& out, std::string_view text) {
    text = trimRight(text);
    if (isAscii(text)) {
        const size_t start = out.size();
        out += text;
        for (size_t i = start; i < out.size(); ++i)
            if (out[i] >= 'A' && out[i] <= 'Z')
                out[i] = char(out[i] + 32);
        return;
    }
    static const auto* table = [] {
        auto* t = new KeyChar[0x800];
        for (char32_t c = 0x80; c < 0x800; ++c) {
            std::string p, f;
            appendPrimary(p, c);
            appendUtf8(f, foldChar(c));
            KeyChar& k = t[c];
            if (p.size() > sizeof k.primary || f.size() > sizeof k.folded)
                continue; // left to the general path
            k.primaryLen = (unsigned char)p.size();
            k.foldedLen = (unsigned char)f.size();
            std::memcpy(k.primary, p.data(), p.size());
            std::memcpy(k.folded, f.data(), f.size());
        }
        return t;
    }();
    // Two- and one-byte characters only: longer ones and malformed bytes are decoded as Qt
    // decodes them.
    const size_t start = out.size();
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        if (!nextCodePoint(text, i, c) || c >= 0x800 || (c >= 0x80 && table[c].primaryLen == 0)) {
            out.resize(start);
            out += sortKey(QString::fromUtf8(text.data(), qsizetype(text.size())));
            return;
        }
        if (c < 0x80)
            out += char((c >= 'A' && c <= 'Z') ? c + 32 : c);
        else
            out.append(table[c].primary, table[c].primaryLen);
    }
    // Second level, as sortKey: the lower-case letters with their accents.
    out += '\x01';
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        nextCodePoint(text, i, c);
        if (c < 0x80)
            out += char((c >= 'A' && c <= 'Z') ? c + 32 : c);
        else
            out.append(table[c].folded, table[c].foldedLen);
    }
}

int GermanText::compareUtf8(std::string_view a, std::string_view b) {
    a = trimRight(a);
    b = trimRight(b);
    if (isAscii(a) && isAscii(b)) {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            unsigned char x = a[i], y = b[i];
            if (x >= 'A' && x <= 'Z')
                x += 32;
            if (y >= 'A' && y <= 'Z')
                y += 32;
            if (x != y)
                return x < y ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    const std::string ka = sortKeyUtf8(a), kb = sortKeyUtf8(b);
    const int r = ka.compare(kb);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int GermanText::compare(QStringView a, QStringView b) {
    const std::string ka = sortKey(a), kb = sortKey(b);
    const int r = ka.compare(kb);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

} // namespace plat::db
