#include "PasswordHash.h"

#include <crypt.h>

#include <cstring>
#include <memory>

namespace plat::sys {

namespace {

// crypt_rn with our own buffer, so no state is shared between calls.
QString cryptText(const QByteArray& phrase, const QByteArray& setting) {
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* out = crypt_rn(phrase.constData(), setting.constData(), data.get(), sizeof(crypt_data));
    if (!out || out[0] == '*')
        return {};
    return QString::fromLatin1(out);
}

QString newSetting(const char* prefix) {
    char buffer[CRYPT_GENSALT_OUTPUT_SIZE] = {};
    // A null random buffer makes the library take its bytes from the system.
    if (!crypt_gensalt_rn(prefix, 0, nullptr, 0, buffer, sizeof buffer) || buffer[0] == '*')
        return {};
    return QString::fromLatin1(buffer);
}

} // namespace

QString PasswordHash::hash(const QString& clear) {
    const QByteArray phrase = clear.toUtf8();
    for (const char* prefix : {"$y$", "$6$"}) {
        const QString setting = newSetting(prefix);
        if (setting.isEmpty())
            continue;
        const QString out = cryptText(phrase, setting.toLatin1());
        if (!out.isEmpty())
            return out;
    }
    return {};
}

bool PasswordHash::isHash(const QString& stored) {
    return (stored.startsWith(QLatin1String("$y$")) || stored.startsWith(QLatin1String("$6$"))) &&
           stored.count(QLatin1Char('$')) >= 3;
}

PasswordHash::Verdict PasswordHash::verify(const QString& clear, const QString& stored) {
    Verdict v;
    if (!isHash(stored)) {
        // An old password file holds the password as typed.
        v.wasClear = true;
        v.matches = clear == stored;
        return v;
    }
    const QString again = cryptText(clear.toUtf8(), stored.toLatin1());
    if (again.isEmpty() || again.size() != stored.size())
        return v;
    // Compare without an early exit, so the time taken tells nothing.
    int diff = 0;
    for (qsizetype i = 0; i < again.size(); ++i)
        diff |= again[i].unicode() ^ stored[i].unicode();
    v.matches = diff == 0;
    return v;
}

} // namespace plat::sys
