/*
 * Provides the SQL functions this layer's statements call, and registerAll puts them on a
 * connection. The scalar ones read their arguments as UTF-8, compare numbers by value and texts by
 * the rules in GermanText, and mostly answer Null for a Null argument. Two others reach C++
 * objects through pointers bound to the statement: jwanted asks a RowFilter whether a row is
 * wanted, and the aggregate jrows hands a row's columns to a RowSink. Those objects must be bound
 * before the statement is stepped and must outlive its run.
 */
#include "platform/db/SqlFunctions.h"

#include "platform/db/GermanText.h"
#include "platform/db/LikePattern.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <sqlite3.h>
#include <string_view>

namespace plat::db {

namespace {

// The view points into memory SQLite owns for the value, so it must not be kept after the function
// call ends. The text is asked for first, as that may convert the value; the byte count then
// belongs to the converted text. Null gives an empty view.
std::string_view textOf(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, size_t(sqlite3_value_bytes(v))) : std::string_view();
}

// Goes by the stored type: a text such as "12" is no number here, numericOrder parses it
// separately.
bool isNumber(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// A text that reads as a number (blanks around allowed, "." or "," as decimal sign).
bool parseNumber(std::string_view s, double& out) {
    QString q = QString::fromUtf8(s.data(), qsizetype(s.size())).trimmed();
    if (q.isEmpty())
        return false;
    bool ok = false;
    out = q.toDouble(&ok);
    // The comma is tried only after the plain reading fails. "3,5" becomes "3.5" and reads as 3.5,
    // while "1.234,5" becomes "1.234.5" and stays a text.
    if (!ok) {
        q.replace(u',', u'.');
        out = q.toDouble(&ok);
    }
    return ok;
}

bool isAsciiText(std::string_view s) {
    // The bytes are taken as unsigned: where char is signed, those of an umlaut would be negative
    // and pass as ASCII.
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

QString qtext(sqlite3_value* v) {
    const std::string_view s = textOf(v);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray u = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, since u is gone when this returns.
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void resultText(sqlite3_context* ctx, std::string_view s) {
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

// The order of two values when either is a number and the other reads as one; nullopt
// when they compare as texts.
std::optional<int> numericOrder(sqlite3_value* a, sqlite3_value* b) {
    const bool na = isNumber(a), nb = isNumber(b);
    double x = 0, y = 0;
    bool numeric = false;
    if (na && nb) {
        // Two integers are compared as integers, because a double holds whole numbers exactly only
        // up to 2^53: 9007199254740993 and 9007199254740992 would come out equal.
        if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER) {
            const sqlite3_int64 i = sqlite3_value_int64(a), j = sqlite3_value_int64(b);
            return i < j ? -1 : (i > j ? 1 : 0);
        }
        x = sqlite3_value_double(a);
        y = sqlite3_value_double(b);
        numeric = true;
    } else if (na) {
        // The number 5 against the text "5,0" gives 0, equal. Against "abc" the parse fails and
        // the caller compares texts.
        x = sqlite3_value_double(a);
        numeric = parseNumber(textOf(b), y);
    } else if (nb) {
        y = sqlite3_value_double(b);
        numeric = parseNumber(textOf(a), x);
    }
    if (!numeric)
        return std::nullopt;
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Both comparisons give Null when either side is Null, and compare numbers as numbers.
template <class Numbers, class Texts>
void compareValues(sqlite3_context* ctx, sqlite3_value** argv, Numbers numbers, Texts texts) {
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    if (sqlite3_value_type(a) == SQLITE_NULL || sqlite3_value_type(b) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // By value, 10 against the text "9" gives 1, although "10" comes before "9" as a text.
    if (const auto order = numericOrder(a, b)) {
        sqlite3_result_int(ctx, numbers(*order));
        return;
    }
    // sqlite3_value_text turns a number into its text.
    sqlite3_result_int(ctx, texts(textOf(a), textOf(b)));
}

void jcmp(sqlite3_context* ctx, int, sqlite3_value** argv) {
    compareValues(
        ctx, argv, [](int order) { return order; }, GermanText::compareUtf8);
}

// jcmp(a, b) = 0, without the order: a search compares every row, and equality needs no
// sort keys.
void jeq(sqlite3_context* ctx, int, sqlite3_value** argv) {
    compareValues(
        ctx, argv, [](int order) { return order == 0 ? 1 : 0; },
        [](std::string_view x, std::string_view y) { return GermanText::equalUtf8(x, y) ? 1 : 0; });
}

// SQLite calls this when it drops the pattern jlike handed over.
void destroyPattern(void* p) {
    delete static_cast<LikePattern*>(p);
}

// The first argument is the text, the second the pattern. The compiled pattern is attached to the
// second argument, and SQLite may keep it from row to row while that argument is a constant; a
// pattern taken from a column is compiled again for the rows.
void jlike(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 1));
    if (!pattern) {
        auto compiled = LikePattern::compile(qtext(argv[1]));
        if (!compiled) {
            sqlite3_result_error(ctx, "Ungültiges Muster in LIKE.", -1);
            return;
        }
        pattern = new LikePattern(std::move(*compiled));
        sqlite3_set_auxdata(ctx, 1, pattern, destroyPattern);
        // From the call above on, SQLite owns the pattern and may already have deleted it. The
        // pointer is therefore fetched again, not used as it was.
        pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 1));
        if (!pattern) { // SQLite may drop it at once; then use a local copy
            // The same text compiled a moment ago, so again holds a pattern.
            auto again = LikePattern::compile(qtext(argv[1]));
            sqlite3_result_int(ctx, again->matchesUtf8(textOf(argv[0])) ? 1 : 0);
            return;
        }
    }
    sqlite3_result_int(ctx, pattern->matchesUtf8(textOf(argv[0])) ? 1 : 0);
}

// The start of jleft: false when the result is already given (Null, or an error).
bool leftArguments(sqlite3_context* ctx, sqlite3_value** argv, sqlite3_int64& n) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return false;
    }
    // A Null length reads as 0 and is no error.
    n = sqlite3_value_int64(argv[1]);
    if (n < 0) {
        sqlite3_result_error(ctx, "Ungültiger Prozeduraufruf: LEFT mit negativer Länge.", -1);
        return false;
    }
    return true;
}

// Character functions work on characters, not bytes; pure ASCII takes the short way.
void jleft(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_int64 n = 0;
    if (!leftArguments(ctx, argv, n))
        return;
    // leftUtf8 gives a view into the argument without copying. Where it gives nothing, the text
    // goes through QString, which counts UTF-16 units.
    if (const auto left = GermanText::leftUtf8(textOf(argv[0]), n))
        resultText(ctx, *left);
    else
        resultText(ctx, qtext(argv[0]).left(qsizetype(n)));
}

void destroyKey(void* p) {
    delete static_cast<GermanText::EqualityKey*>(p);
}

// jeq(jleft(a, n), b) in one call, the left part not copied: every search by the start
// of a column compares every row so.
void jlefteq(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_int64 n = 0;
    if (!leftArguments(ctx, argv, n))
        return;
    sqlite3_value* b = argv[2];
    // b is looked at before any work on a. Null gives Null, as in jeq; a text can use the prepared
    // key; a number or blob goes on to the general comparison below.
    const int typeB = sqlite3_value_type(b);
    if (typeB == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (typeB == SQLITE_TEXT) {
        // The text searched for stays the same over a scan: prepared once.
        auto* key = static_cast<GermanText::EqualityKey*>(sqlite3_get_auxdata(ctx, 2));
        std::optional<GermanText::EqualityKey> local;
        if (!key && (local = GermanText::equalityKey(textOf(b)))) {
            // SQLite gets a copy of its own, which it may delete at once. This row is compared
            // with local, so that does not matter here, and later rows find the copy if it was
            // kept.
            sqlite3_set_auxdata(ctx, 2, new GermanText::EqualityKey(*local), destroyKey);
            key = &*local;
        }
        // Without a key for this text, the general comparison below decides.
        if (key) {
            sqlite3_result_int(ctx, GermanText::leftEqualsKey(textOf(argv[0]), n, *key) ? 1 : 0);
            return;
        }
    }
    // Holds the bytes that left points to on the slow way, so it has to live until the comparison
    // at the end.
    QByteArray slow;
    std::string_view left;
    if (const auto fast = GermanText::leftUtf8(textOf(argv[0]), n)) {
        left = *fast;
    } else {
        slow = qtext(argv[0]).left(qsizetype(n)).toUtf8();
        left = std::string_view(slow.constData(), size_t(slow.size()));
    }
    // The left part is a text: against a number it compares by value when it reads as one.
    double x = 0;
    // With n = 5, the left part of "12,50 EUR" is "12,50", which equals the number 12.5.
    if (isNumber(b) && parseNumber(left, x)) {
        const double y = sqlite3_value_double(b);
        sqlite3_result_int(ctx, !(x < y) && !(x > y) ? 1 : 0); // as jeq orders them
        return;
    }
    // Texts are left here, and numbers the left part does not read as; textOf turns such a number
    // into its text.
    sqlite3_result_int(ctx, GermanText::equalUtf8(left, textOf(b)) ? 1 : 0);
}

// A length beyond the text gives the whole text; a negative one is an error, as in jleft.
void jright(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) {
        sqlite3_result_error(ctx, "Ungültiger Prozeduraufruf: RIGHT mit negativer Länge.", -1);
        return;
    }
    resultText(ctx, qtext(argv[0]).right(qsizetype(n)));
}

// Registered with two and with three arguments. The start counts from 1, QString from 0: start 2
// and length 3 of "Berlin" give mid(1, 3), "erl". Without a length, -1 tells QString to take the
// rest. A Null start reads as 0 and so is an error.
void jmid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const sqlite3_int64 start = sqlite3_value_int64(argv[1]);
    const sqlite3_int64 len = argc > 2 ? sqlite3_value_int64(argv[2]) : -1;
    if (start < 1 || (argc > 2 && len < 0)) {
        sqlite3_result_error(ctx, "Ungültiger Prozeduraufruf: MID.", -1);
        return;
    }
    resultText(ctx, qtext(argv[0]).mid(qsizetype(start - 1), qsizetype(len)));
}

void jlen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string_view s = textOf(argv[0]);
    // In ASCII the byte count is the length. Otherwise the text is decoded first: "Müller" has 7
    // bytes in UTF-8 but length 6.
    sqlite3_result_int64(ctx, isAsciiText(s) ? sqlite3_int64(s.size()) : qtext(argv[0]).size());
}

// Wraps a QString function in the signature SQLite calls. F is a template argument, so each
// instance is a plain function that fits the table in registerAll.
template <QString (*F)(const QString&)> void textFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, F(qtext(argv[0])));
}

QString upper(const QString& s) {
    return s.toUpper();
}
QString lower(const QString& s) {
    return s.toLower();
}
// Takes off blanks only; tabs and line breaks stay, which QString::trimmed would remove. For " ab
// " a stops at 1 and b at 3, leaving "ab". In a text of blanks a reaches b and the result is
// empty.
QString trimBoth(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}
QString trimLeft(const QString& s) {
    qsizetype a = 0;
    while (a < s.size() && s[a] == u' ')
        ++a;
    return s.mid(a);
}
QString trimRight(const QString& s) {
    qsizetype b = s.size();
    while (b > 0 && s[b - 1] == u' ')
        --b;
    return s.left(b);
}

// Numbers with a fraction part type are written with at most 15 significant digits, which hides
// rounding noise: 0.1 + 0.2 gives "0.3". A float of 2.0 becomes "2". Integers and texts take
// SQLite's own text.
void jtext(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_FLOAT:
        resultText(ctx, QString::number(sqlite3_value_double(argv[0]), 'g', 15));
        return;
    default:
        resultText(ctx, textOf(argv[0]));
    }
}

void jval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNumber(argv[0])) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    // The leading number of the text, 0 when there is none.
    const QString s = qtext(argv[0]).trimmed();
    // Finds the end of the leading number: a sign, then digits and points. "12.5 kg" gives 12.5,
    // "3,5" stops at the comma and gives 3, and "1.2.3" is taken whole, fails to parse and gives
    // 0.
    qsizetype end = 0;
    if (end < s.size() && (s[end] == u'-' || s[end] == u'+'))
        ++end;
    while (end < s.size() && (s[end].isDigit() || s[end] == u'.'))
        ++end;
    bool ok = false;
    const double d = s.left(end).toDouble(&ok);
    // Whole values come back as integers, so "12 kg" gives 12 and not 12.0. The bound lies below
    // 2^53, where doubles still hold each whole number exactly.
    if (ok && d == std::floor(d) && std::fabs(d) < 9e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, ok ? d : 0.0);
}

// SQLite compares this tag by its text when the pointer is read back; with another tag the
// function would get a null pointer. Binding and reading therefore share the constant.
constexpr const char* kRowSink = "plat::db::RowSink";

void jrowsStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // The sink is looked up once and kept for the rows that follow. Without one bound (the
    // function named in a criterion) nothing happens.
    auto** kept = static_cast<RowSink**>(sqlite3_aggregate_context(ctx, sizeof(RowSink*)));
    // kept is null when SQLite could not allocate the context.
    if (!kept || argc < 1)
        return;
    // SQLite zeroes the context when a run of the aggregate begins, so a null here means the sink
    // has not been looked up yet.
    if (!*kept)
        *kept = static_cast<RowSink*>(sqlite3_value_pointer(argv[0], kRowSink));
    // The sink itself is argument 0 and is left out, so the row's columns start at v[0].
    if (*kept)
        (*kept)->row(argc - 1, argv + 1);
}

// The rows went to the sink, so the result carries nothing. An aggregate without GROUP BY still
// yields its one row when no row matched, and RowWindow::read relies on that single SQLITE_ROW.
void jrowsFinal(sqlite3_context* ctx) {
    sqlite3_result_null(ctx);
}

constexpr const char* kRowFilter = "plat::db::RowFilter";

void jwanted(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Without a filter bound (the function named in a criterion) no row is wanted.
    auto* filter = static_cast<RowFilter*>(sqlite3_value_pointer(argv[0], kRowFilter));
    sqlite3_result_int(ctx, filter && filter->wanted(sqlite3_value_int64(argv[1])) ? 1 : 0);
}

} // namespace

// The null destructor leaves ownership with the caller: the sink must live until the binding is
// cleared or the statement has finished. The result is SQLite's code, SQLITE_OK on success.
int SqlFunctions::bindRowSink(sqlite3_stmt* st, int index, RowSink* sink) {
    return sqlite3_bind_pointer(st, index, sink, kRowSink, nullptr);
}

int SqlFunctions::bindRowFilter(sqlite3_stmt* st, int index, RowFilter* filter) {
    return sqlite3_bind_pointer(st, index, filter, kRowFilter, nullptr);
}

// Stops with false at the first function SQLite refuses; those registered before it remain on the
// connection.
bool SqlFunctions::registerAll(sqlite3* db) {
    struct Fn {
        const char* name;
        int args;
        void (*f)(sqlite3_context*, int, sqlite3_value**);
    };
    static const Fn fns[] = {
        {"jcmp", 2, jcmp},
        {"jeq", 2, jeq},
        {"jlike", 2, jlike},
        {"jleft", 2, jleft},
        {"jlefteq", 3, jlefteq},
        {"jright", 2, jright},
        {"jmid", 2, jmid},
        {"jmid", 3, jmid},
        {"jlen", 1, jlen},
        {"jucase", 1, textFunction<upper>},
        {"jlcase", 1, textFunction<lower>},
        {"jtrim", 1, textFunction<trimBoth>},
        {"jltrim", 1, textFunction<trimLeft>},
        {"jrtrim", 1, textFunction<trimRight>},
        {"jtext", 1, jtext},
        {"jval", 1, jval},
    };
    for (const Fn& fn : fns) {
        // SQLITE_DETERMINISTIC promises that equal arguments give equal results, so SQLite may
        // compute a call with constant arguments once. A function added to the table must keep to
        // that.
        if (sqlite3_create_function_v2(db, fn.name, fn.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                       fn.f, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    // jwanted answers for the row at hand: never taken for a constant.
    return sqlite3_create_function_v2(db, "jwanted", 2, SQLITE_UTF8, nullptr, jwanted, nullptr, nullptr,
                                      nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(db, "jrows", -1, SQLITE_UTF8, nullptr, nullptr, jrowsStep, jrowsFinal,
                                      nullptr) == SQLITE_OK;
}

} // namespace plat::db
