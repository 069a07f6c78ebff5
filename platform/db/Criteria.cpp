/*
 * Builds the text pieces of a criterion without keeping any state: likeLiteral does the escaping
 * for the three LIKE helpers, which add nothing but quotes and wildcards.
 */
#include "platform/db/Criteria.h"

namespace plat::db {

QString quoteText(const QString& value) {
    QString q = value;
    q.replace(u'\'', QLatin1String("''"));
    return u'\'' + q + u'\'';
}

QString likeLiteral(const QString& value) {
    QString out;
    // Room for a few escapes: a pattern character grows by two, a quote by one, so a*b'c becomes
    // a[*]b''c.
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        // Inside brackets the pattern characters stand for themselves.
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            out += u'[' + QString(c) + u']';
        else if (c == u'\'')
            out += QLatin1String("''");
        else
            out += c;
    }
    return out;
}

QString quoteLike(const QString& value) {
    return u'\'' + likeLiteral(value) + u'\'';
}
QString likeContains(const QString& value) {
    return QLatin1String("'*") + likeLiteral(value) + QLatin1String("*'");
}
QString likeStartsWith(const QString& value) {
    return u'\'' + likeLiteral(value) + QLatin1String("*'");
}

QString bracket(const QString& column) {
    return u'[' + column + u']';
}

} // namespace plat::db
