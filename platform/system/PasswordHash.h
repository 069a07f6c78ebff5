#pragma once

#include <QString>

namespace plat::sys {

// Passwords kept as salted hashes of the system's crypt(3) (yescrypt, else SHA-512).
class PasswordHash {
public:
    struct Verdict {
        bool matches = false;
        // The stored value was still the clear password: the caller should store hash() now.
        bool wasClear = false;
    };

    // A new salted hash of clear; "" when the system cannot hash.
    static QString hash(const QString& clear);
    // True when stored is one of our hashes (not an old clear-text password).
    static bool isHash(const QString& stored);
    // Checks clear against stored, which may be a hash or an old clear-text value.
    static Verdict verify(const QString& clear, const QString& stored);
};

} // namespace plat::sys
