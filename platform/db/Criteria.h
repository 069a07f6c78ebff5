#pragma once

#include <QString>

namespace plat::db {

// Makes a user's text a literal inside a criterion: quoteText("O'Neil") gives 'O''Neil'.
// The result is meant for =, <, > and for LIKE where the caller wants the text's own
// pattern characters to act as patterns.
QString quoteText(const QString& value);

// Like quoteText, but *, ?, # and [ typed by the user match themselves inside a LIKE
// pattern ("[*]" etc.). Add the wanted wildcards around it: "'*" + ... + "*'" would
// break the quoting, so use likeContains/likeStartsWith or likeLiteral inside quotes.
QString likeLiteral(const QString& value);    // escaped, without the quotes
QString quoteLike(const QString& value);      // '...' with escaped pattern chars
QString likeContains(const QString& value);   // '*...*'
QString likeStartsWith(const QString& value); // '...*'

// A bracketed column name: bracket("Nachname") gives [Nachname].
QString bracket(const QString& column);

} // namespace plat::db
