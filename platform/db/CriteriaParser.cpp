/*
 * Turns criteria, value expressions, sort lists and whole statements into SQLite SQL with bound
 * values, or into the parts such SQL is built from. lex cuts the text into tokens closed by an End
 * token, Parser builds a tree of nodes from them by recursive descent, and Translator walks the
 * tree, looks the columns up in the TableDef and writes SQL and parameters side by side. translate
 * runs these steps in that order. parseSort and parseStatement work on the tokens directly;
 * parseStatement hands its clauses back as text, to be read by the other entry points against a
 * table. The first error ends the work and comes back as a Status with a German text.
 */
#include "platform/db/CriteriaParser.h"

#include "platform/db/LikePattern.h"
#include "platform/db/TextIndex.h"

#include <QDate>
#include <QDateTime>
#include <memory>

namespace plat::db {

namespace {

// Both values go into one arg call, which replaces the marks in a single pass: a criterion that
// itself contains %2, as in LIKE '%2', is shown as typed. detail is a clause without its full
// stop.
Status syntaxError(const QString& text, const QString& detail) {
    return Status(ErrorCode::SyntaxError,
                  QStringLiteral("Syntaxfehler im Ausdruck \"%1\": %2.").arg(text, detail));
}

// ---------------------------------------------------------------- lexer

struct Token {
    // End is the default kind, so a token made without any setting closes the list. Keywords have
    // no kind of their own: they are Name tokens, told apart by isWord where the grammar expects
    // them.
    enum Kind { End, Name, Text, Number, Date, Op } kind = End;
    QString text; // name, text value, operator
    // Set for a name in [ ]. isWord then says no, so [Order] or [Null] is a column and not a
    // keyword.
    bool bracketed = false;
    QVariant number; // qint64 or double
    // Index of the first character in the text given to lex; the End token holds the text's
    // length. parseStatement cuts its clauses at these places.
    int pos = 0;

    bool isWord(const char* w) const {
        return kind == Name && !bracketed && text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    // The kind has to be checked too: the quoted text '(' gives a Text token with the same
    // characters as the operator.
    bool isOp(const char* o) const { return kind == Op && text == QLatin1String(o); }
};

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}
// The $ is let in for function names such as LEFT$, whose $ the parser takes off again.
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Gives an empty string when the whole text was read, else the detail for syntaxError; out then
// holds the tokens before the fault and is not to be used. On success the list ends with an End
// token, so whoever has just seen another kind at i may look at i + 1.
QString lex(const QString& s, std::vector<Token>& out) {
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == u'[') {
            // The first ] ends the name, so a name cannot contain one. Blanks inside the brackets
            // stay in the text; the column look-ups trim them at the ends.
            const int close = int(s.indexOf(u']', i + 1));
            if (close < 0)
                return QStringLiteral("fehlende ]");
            t.kind = Token::Name;
            t.bracketed = true;
            t.text = s.mid(i + 1, close - i - 1);
            if (t.text.trimmed().isEmpty())
                return QStringLiteral("leerer Feldname");
            i = close + 1;
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote inside stands for one quote.
            QString v;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                // The text ends at the kind of quote that opened it: "O'Neil" needs no doubling,
                // 'O''Neil' does, and both give O'Neil.
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        v += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                v += s[j++];
            }
            if (!closed)
                return QStringLiteral("fehlendes Anführungszeichen");
            t.kind = Token::Text;
            t.text = v;
            i = j + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            // A sign is not part of the number here, since a - 5 and -5 look alike to the lexer;
            // parseUnary puts a leading minus into the value.
            int j = i;
            while (j < n && s[j].isDigit())
                ++j;
            bool real = false;
            if (j < n && s[j] == u'.') {
                real = true;
                ++j;
                while (j < n && s[j].isDigit())
                    ++j;
            }
            // An e counts as an exponent if a digit follows, directly or after a sign. In 12e it
            // is left alone, and the check below refuses the number.
            if (j < n && (s[j] == u'e' || s[j] == u'E') && j + 1 < n &&
                (s[j + 1].isDigit() ||
                 ((s[j + 1] == u'-' || s[j + 1] == u'+') && j + 2 < n && s[j + 2].isDigit()))) {
                real = true;
                // Steps over the e and the character after it, be it sign or first digit: in 2e-3
                // j lands on the 3, in 2e5 behind the 5.
                j += 2;
                while (j < n && s[j].isDigit())
                    ++j;
            }
            // Without this, 12abc would be read as the number 12 followed by the name abc, and the
            // message would point at the wrong thing.
            if (j < n && isNameStart(s[j]))
                return QStringLiteral("ungültige Zahl");
            const QString num = s.mid(i, j - i);
            t.kind = Token::Number;
            bool ok = false;
            // Digits alone stay a qint64, which keeps large keys exact. Where they do not fit, as
            // 9223372036854775808, ok stays false and the number becomes a double, like one with a
            // point or an exponent.
            if (!real) {
                const qint64 v = num.toLongLong(&ok);
                if (ok)
                    t.number = v;
            }
            if (!ok)
                t.number = num.toDouble();
            t.text = num;
            i = j;
        } else if (c == u'#') {
            const int close = int(s.indexOf(u'#', i + 1));
            if (close < 0)
                return QStringLiteral("fehlendes #");
            const QString body = s.mid(i + 1, close - i - 1).trimmed();
            // Date literals of the old engine are written month/day/year.
            QDateTime dt;
            // The first format that fits the whole body wins: #3/14/2024 8:05# fails with seconds,
            // fits the second format and becomes 2024-03-14T08:05:00.
            for (const char* f :
                 {"M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy", "yyyy-MM-dd", "H:mm:ss", "H:mm"}) {
                dt = QDateTime::fromString(body, QLatin1String(f));
                if (dt.isValid())
                    break;
            }
            if (!dt.isValid())
                return QStringLiteral("ungültiges Datum");
            // Qt fills in a day of 1900 when the format has none. A body without / and - was a
            // time alone and is moved to the day 1899-12-30, so #8:30# gives 1899-12-30T08:30:00,
            // while #1/1/1900# keeps its day.
            if (dt.date().year() == 1900 && !body.contains(u'/') && !body.contains(u'-'))
                dt.setDate(QDate(1899, 12, 30));
            t.kind = Token::Date;
            // This text is the value that gets bound later. A date alone carries midnight:
            // #3/14/2024# gives 2024-03-14T00:00:00.
            t.text = dt.toString(Qt::ISODate);
            i = close + 1;
        } else if (isNameStart(c)) {
            int j = i;
            while (j < n && isNameChar(s[j]))
                ++j;
            t.kind = Token::Name;
            t.text = s.mid(i, j - i);
            i = j;
        } else {
            // The two-character operators come first, or <= would be read as < and then =. A point
            // arrives here when no digit follows it, as in Kunden.Name. The semicolon is read as a
            // token but has no meaning in the grammar, so the parser names it as unexpected.
            static const char* ops[] = {"<>", "<=", ">=", "=", "<", ">", "(", ")",
                                        ",",  "+",  "-",  "&", "*", "/", ".", ";"};
            bool found = false;
            for (const char* o : ops) {
                const QLatin1String op(o);
                if (QStringView(s).mid(i).startsWith(op)) {
                    t.kind = Token::Op;
                    t.text = op;
                    i += int(op.size());
                    found = true;
                    break;
                }
            }
            if (!found)
                return QStringLiteral("unerwartetes Zeichen '%1'").arg(c);
        }
        out.push_back(std::move(t));
    }
    // Closes the list, also for an empty text, so tokens[0] exists after every successful call.
    Token end;
    end.pos = n;
    out.push_back(end);
    return {};
}

// ---------------------------------------------------------------- syntax tree

struct Node {
    // The kind decides what a node uses. Column, Text and Date keep their content in text, Number
    // and Bool in value. Neg, Not and IsNull have one kid; Between has the tested value, the low
    // and the high end; In has the tested value and then the items; Func has its arguments; the
    // other operators have left and right.
    enum Kind {
        Column,
        Text,
        Number,
        Date,
        Null,
        Bool,
        Func,
        Neg,
        Not,
        And,
        Or,
        Compare,
        Like,
        IsNull,
        Between,
        In,
        Arith,
        Concat
    };
    Kind kind;
    QString text; // column name, function name, operator, text value
    QVariant value;
    bool negated = false; // NOT LIKE, IS NOT NULL, NOT BETWEEN, NOT IN
    std::vector<std::unique_ptr<Node>> kids;

    explicit Node(Kind k) : kind(k) {}
    // Tells a condition from a plain value by the node's kind alone. A bare column or function is
    // a value, so "Aktiv" is refused as a criterion where "Aktiv = TRUE" and "TRUE" are taken.
    // Parentheses leave no node, so they change nothing here.
    bool isCondition() const {
        switch (kind) {
        case Not:
        case And:
        case Or:
        case Compare:
        case Like:
        case IsNull:
        case Between:
        case In:
        case Bool:
            return true;
        default:
            return false;
        }
    }
};
using NodePtr = std::unique_ptr<Node>;

class Parser {
public:
    // Needs the list as lex leaves it, with the End token last. There is one parse method per
    // level, from loosest to tightest: OR, AND, NOT, comparison, &, + and -, * and /, sign, single
    // value. A null result means that error is set, and the callers pass it on. Tokens that fit no
    // level stay unread; parseWhole refuses them.
    Parser(const QString& src, std::vector<Token> tokens) : src_(src), t_(std::move(tokens)) {}

    QString error;

    NodePtr parseExpression() { return parseOr(); }
    const Token& peek() const { return t_[i_]; }
    // Stays on the End token once it is reached, so peek() remains in range however often a method
    // reads on.
    const Token& next() { return t_[i_ < t_.size() - 1 ? i_++ : i_]; }
    bool atEnd() const { return t_[i_].kind == Token::End; }
    size_t index() const { return i_; }
    void setIndex(size_t i) { i_ = i; }

private:
    // Keeps the first error, the one nearest to the fault, should an outer level fail as well.
    NodePtr fail(const QString& e) {
        if (error.isEmpty())
            error = e;
        return nullptr;
    }
    // The left operand goes to kids[0] and the right one to kids[1]; Translator relies on this
    // order.
    static NodePtr binary(Node::Kind k, const QString& op, NodePtr a, NodePtr b) {
        auto n = std::make_unique<Node>(k);
        n->text = op;
        n->kids.push_back(std::move(a));
        n->kids.push_back(std::move(b));
        return n;
    }

    // Folds to the left: a OR b OR c becomes (a OR b) OR c, a tree that gets one level deeper with
    // each term. Translator flattens it again before it writes SQL.
    NodePtr parseOr() {
        NodePtr left = parseAnd();
        while (left && peek().isWord("OR")) {
            next();
            NodePtr right = parseAnd();
            if (!right)
                return nullptr;
            left = binary(Node::Or, "OR", std::move(left), std::move(right));
        }
        return left;
    }
    // Binds tighter than OR, so a = 1 OR b = 2 AND c = 3 puts the AND below the OR. The AND of a
    // BETWEEN does not reach this loop, as parseComparison has taken it by then.
    NodePtr parseAnd() {
        NodePtr left = parseNot();
        while (left && peek().isWord("AND")) {
            next();
            NodePtr right = parseNot();
            if (!right)
                return nullptr;
            left = binary(Node::And, "AND", std::move(left), std::move(right));
        }
        return left;
    }
    // Stands above the comparison, so NOT a = 1 means NOT (a = 1). Calling itself allows NOT NOT a
    // = 1.
    NodePtr parseNot() {
        if (peek().isWord("NOT")) {
            next();
            NodePtr inner = parseNot();
            if (!inner)
                return nullptr;
            auto n = std::make_unique<Node>(Node::Not);
            n->kids.push_back(std::move(inner));
            return n;
        }
        return parseComparison();
    }
    // Reads at most one comparison: in a = b = c the second = stays unread and parseWhole refuses
    // it. The operands come from parseConcat, so a condition can be an operand only inside
    // parentheses.
    NodePtr parseComparison() {
        NodePtr left = parseConcat();
        if (!left)
            return nullptr;
        const Token& t = peek();
        if (t.kind == Token::Op && (t.text == "=" || t.text == "<>" || t.text == "<" || t.text == ">" ||
                                    t.text == "<=" || t.text == ">=")) {
            const QString op = next().text;
            NodePtr right = parseConcat();
            if (!right)
                return nullptr;
            return binary(Node::Compare, op, std::move(left), std::move(right));
        }
        // A NOT after the first value belongs to the LIKE, BETWEEN or IN that must follow. It is
        // remembered in the node's negated flag, not as a Not node.
        bool negated = false;
        if (t.isWord("NOT")) {
            negated = true;
            next();
        }
        if (peek().isWord("LIKE")) {
            next();
            NodePtr right = parseConcat();
            if (!right)
                return nullptr;
            auto n = binary(Node::Like, "LIKE", std::move(left), std::move(right));
            n->negated = negated;
            return n;
        }
        if (peek().isWord("BETWEEN")) {
            next();
            NodePtr low = parseConcat();
            if (!low)
                return nullptr;
            // This AND separates the two ends and must be taken here. In a BETWEEN 1 AND 5 AND b =
            // 2 the first one is used up, and the second is left for parseAnd.
            if (!peek().isWord("AND"))
                return fail("AND fehlt nach BETWEEN");
            next();
            NodePtr high = parseConcat();
            if (!high)
                return nullptr;
            auto n = std::make_unique<Node>(Node::Between);
            n->negated = negated;
            n->kids.push_back(std::move(left));
            n->kids.push_back(std::move(low));
            n->kids.push_back(std::move(high));
            return n;
        }
        if (peek().isWord("IN")) {
            next();
            if (!peek().isOp("("))
                return fail("( fehlt nach IN");
            next();
            auto n = std::make_unique<Node>(Node::In);
            n->negated = negated;
            // The tested value goes in first, so the items start at kids[1]. At least one is
            // needed: with IN () parseConcat meets the ")" and fails.
            n->kids.push_back(std::move(left));
            for (;;) {
                NodePtr item = parseConcat();
                if (!item)
                    return nullptr;
                n->kids.push_back(std::move(item));
                if (peek().isOp(",")) {
                    next();
                    continue;
                }
                if (!peek().isOp(")"))
                    return fail(") fehlt");
                next();
                break;
            }
            return n;
        }
        // Catches a NOT with none of the three after it, as in a NOT = 1.
        if (negated)
            return fail("NOT an falscher Stelle");
        if (peek().isWord("IS")) {
            next();
            auto n = std::make_unique<Node>(Node::IsNull);
            if (peek().isWord("NOT")) {
                next();
                n->negated = true;
            }
            if (!peek().isWord("NULL"))
                return fail("NULL fehlt nach IS");
            next();
            n->kids.push_back(std::move(left));
            return n;
        }
        // No operator followed: the value goes up as it is. Whether a condition was needed is
        // checked in Translator, since values are parsed by the same methods.
        return left;
    }
    // Binds looser than + and -, so 'Nr ' & 1 + 2 joins the text with the sum.
    NodePtr parseConcat() {
        NodePtr left = parseAdd();
        while (left && peek().isOp("&")) {
            next();
            NodePtr right = parseAdd();
            if (!right)
                return nullptr;
            left = binary(Node::Concat, "&", std::move(left), std::move(right));
        }
        return left;
    }
    NodePtr parseAdd() {
        NodePtr left = parseMul();
        while (left && (peek().isOp("+") || peek().isOp("-"))) {
            const QString op = next().text;
            NodePtr right = parseMul();
            if (!right)
                return nullptr;
            left = binary(Node::Arith, op, std::move(left), std::move(right));
        }
        return left;
    }
    NodePtr parseMul() {
        NodePtr left = parseUnary();
        while (left && (peek().isOp("*") || peek().isOp("/"))) {
            const QString op = next().text;
            NodePtr right = parseUnary();
            if (!right)
                return nullptr;
            left = binary(Node::Arith, op, std::move(left), std::move(right));
        }
        return left;
    }
    // The sign binds tighter than * and /, so -a * b is (-a) * b.
    NodePtr parseUnary() {
        if (peek().isOp("-")) {
            next();
            NodePtr inner = parseUnary();
            if (!inner)
                return nullptr;
            // Folding the sign into a literal keeps it a Number node, with its integer or double
            // type. That matters later: isNumeric does not know a Neg node, so without the folding
            // Betrag = -5 would miss the plain number comparison.
            if (inner->kind == Node::Number) {
                inner->value = inner->value.typeId() == QMetaType::LongLong
                                   ? QVariant(-inner->value.toLongLong())
                                   : QVariant(-inner->value.toDouble());
                return inner;
            }
            auto n = std::make_unique<Node>(Node::Neg);
            n->kids.push_back(std::move(inner));
            return n;
        }
        if (peek().isOp("+")) {
            next();
            return parseUnary();
        }
        return parsePrimary();
    }
    NodePtr parsePrimary() {
        const Token t = next();
        switch (t.kind) {
        case Token::End:
            return fail("Ausdruck unvollständig");
        case Token::Text: {
            auto n = std::make_unique<Node>(Node::Text);
            n->text = t.text;
            return n;
        }
        case Token::Number: {
            auto n = std::make_unique<Node>(Node::Number);
            n->value = t.number;
            return n;
        }
        case Token::Date: {
            auto n = std::make_unique<Node>(Node::Date);
            n->text = t.text;
            return n;
        }
        case Token::Op:
            if (t.text == "(") {
                // Starts again at the loosest level, so parentheses may hold a whole condition. No
                // node is kept for them, because Translator sets its own around what it writes.
                NodePtr inner = parseOr();
                if (!inner)
                    return nullptr;
                if (!peek().isOp(")"))
                    return fail(") fehlt");
                next();
                return inner;
            }
            return fail(QStringLiteral("unerwartetes '%1'").arg(t.text));
        case Token::Name:
            break;
        }
        if (!t.bracketed) {
            if (t.isWord("NULL"))
                return std::make_unique<Node>(Node::Null);
            if (t.isWord("TRUE") || t.isWord("FALSE")) {
                auto n = std::make_unique<Node>(Node::Bool);
                n->value = t.isWord("TRUE");
                return n;
            }
            // A keyword where a value is due is an error and not a column, so a = AND b is
            // reported at the AND. A column with such a name has to stand in brackets.
            static const char* reserved[] = {"AND", "OR",     "NOT",  "LIKE",  "IS",    "BETWEEN",
                                             "IN",  "SELECT", "FROM", "WHERE", "ORDER", "BY"};
            for (const char* w : reserved)
                if (t.isWord(w))
                    return fail(QStringLiteral("unerwartetes %1").arg(t.text));
            if (peek().isOp("(")) {
                next();
                auto n = std::make_unique<Node>(Node::Func);
                // Brought to the one spelling that emitFunction compares with: left$ becomes LEFT.
                // Whether the function exists and has the right number of arguments is checked
                // there, so LEN() still parses.
                n->text = t.text.toUpper();
                if (n->text.endsWith(u'$'))
                    n->text.chop(1);
                if (!peek().isOp(")")) {
                    for (;;) {
                        NodePtr arg = parseConcat();
                        if (!arg)
                            return nullptr;
                        n->kids.push_back(std::move(arg));
                        if (peek().isOp(",")) {
                            next();
                            continue;
                        }
                        break;
                    }
                }
                if (!peek().isOp(")"))
                    return fail(") fehlt");
                next();
                return n;
            }
        }
        // Reached by bracketed names, too, which skip the keyword and function checks above:
        // [Left] is a column even with a "(" after it.
        auto n = std::make_unique<Node>(Node::Column);
        n->text = t.text;
        // [Tabelle].[Feld]: the table part names our only table.
        if (peek().isOp(".")) {
            next();
            // One table part is taken and dropped without being compared with the table's name.
            // After the point the keywords are not checked, so Kunden.Order is the column Order.
            const Token f = next();
            if (f.kind != Token::Name)
                return fail("Feldname fehlt nach '.'");
            n->text = f.text;
        }
        return n;
    }

    QString src_;
    std::vector<Token> t_;
    size_t i_ = 0;
};

// ---------------------------------------------------------------- translation

class Translator {
public:
    // Keeps a reference, so the table must outlive the translator. Serves one expression: out
    // grows while the tree is walked, and the values must be added to params in the order in which
    // their ? appear in the SQL.
    Translator(const TableDef& table) : table_(table) {}
    QString error;
    // What kind of error the failure is. translate passes FieldNotFound on with its own wording
    // and wraps the others as a syntax error around the whole text.
    ErrorCode code = ErrorCode::SyntaxError;
    SqlFragment out;

    // Appends the SQL for one node and its kids to out and tells whether that worked. After a
    // false, out may end in the middle of a term and is of no use. Compound parts come in
    // parentheses of their own, so the tree's grouping holds whatever SQLite's precedence is.
    bool gen(const Node& n) {
        switch (n.kind) {
        case Node::Column: {
            const int i = table_.indexOf(n.text.trimmed());
            if (i < 0) {
                code = ErrorCode::FieldNotFound;
                error = QStringLiteral("Das Feld \"%1\" ist unbekannt.").arg(n.text);
                return false;
            }
            // Writes the name as the table's definition spells it, not as the user typed it.
            out.sql += CriteriaParser::quoteIdentifier(table_.fields[i].name);
            return true;
        }
        case Node::Text:
        case Node::Date:
            out.sql += u'?';
            out.params << n.text;
            return true;
        case Node::Number:
            out.sql += u'?';
            out.params << n.value;
            return true;
        case Node::Null:
            out.sql += "NULL";
            return true;
        case Node::Bool:
            // TRUE is written as -1 and FALSE as 0, so a comparison with TRUE looks for -1 and not
            // for another value that is not zero.
            out.sql += n.value.toBool() ? "-1" : "0";
            return true;
        case Node::Neg:
            // The parenthesis also keeps two signs apart: - -a gives (-(-a)), where "--" would
            // start an SQL comment.
            out.sql += "(-";
            if (!gen(*n.kids[0]))
                return false;
            out.sql += u')';
            return true;
        case Node::Not:
            if (!requireCondition(*n.kids[0]))
                return false;
            out.sql += "(NOT ";
            // While the count is above zero, emitCandidates and emitStartSkips decline. A failure
            // below leaves it raised, which does no harm as translate drops the translator then.
            ++negations_;
            if (!gen(*n.kids[0]))
                return false;
            --negations_;
            out.sql += u')';
            return true;
        case Node::And:
        case Node::Or: {
            // A chain of the same operator becomes one flat list: SQLite's parser refuses
            // about a hundred nested parentheses, and criteria over many columns are long.
            std::vector<const Node*> terms;
            // Walks the chain with a stack of its own. The right kid is pushed before the left, so
            // the left comes off first and the terms keep their written order: for (a AND b) AND c
            // the list becomes a, b, c. A node of the other operator is a term and gets its own
            // list when gen reaches it.
            std::vector<const Node*> pending{&n};
            while (!pending.empty()) {
                const Node* t = pending.back();
                pending.pop_back();
                if (t->kind == n.kind) {
                    pending.push_back(t->kids[1].get());
                    pending.push_back(t->kids[0].get());
                } else {
                    terms.push_back(t);
                }
            }
            out.sql += u'(';
            for (size_t i = 0; i < terms.size(); ++i) {
                // Checked for each term, so a = 1 AND b is refused although its top node is a
                // condition.
                if (!requireCondition(*terms[i]))
                    return false;
                if (i)
                    out.sql += n.kind == Node::And ? " AND " : " OR ";
                if (!gen(*terms[i]))
                    return false;
            }
            out.sql += u')';
            return true;
        }
        case Node::Compare:
            return emitCompare(*n.kids[0], n.text, *n.kids[1]);
        case Node::Like:
            return emitLike(n);
        case Node::IsNull:
            out.sql += u'(';
            if (!gen(*n.kids[0]))
                return false;
            out.sql += n.negated ? " IS NOT NULL)" : " IS NULL)";
            return true;
        case Node::Between:
            // Both ends belong to the range: x BETWEEN 1 AND 5 becomes x >= 1 AND x <= 5, each
            // half through emitCompare as if written out. The tested value is therefore written
            // twice, with its parameters.
            out.sql += n.negated ? "(NOT (" : "((";
            negations_ += n.negated;
            if (!emitCompare(*n.kids[0], ">=", *n.kids[1]))
                return false;
            out.sql += " AND ";
            if (!emitCompare(*n.kids[0], "<=", *n.kids[2]))
                return false;
            negations_ -= n.negated;
            out.sql += "))";
            return true;
        case Node::In:
            // Written as a chain of equalities and not as SQL's IN, so every item takes the way
            // emitCompare finds for it, be it the number itself or the text index. For a number
            // column, a IN (1, 2) gives ((("a" = ?) OR ("a" = ?))).
            out.sql += n.negated ? "(NOT (" : "((";
            negations_ += n.negated;
            for (size_t k = 1; k < n.kids.size(); ++k) {
                if (k > 1)
                    out.sql += " OR ";
                if (!emitCompare(*n.kids[0], "=", *n.kids[k]))
                    return false;
            }
            negations_ -= n.negated;
            out.sql += "))";
            return true;
        case Node::Arith:
            out.sql += u'(';
            if (!gen(*n.kids[0]))
                return false;
            out.sql += u' ' + n.text + u' ';
            if (!gen(*n.kids[1]))
                return false;
            out.sql += u')';
            return true;
        case Node::Concat:
            // A part for which jtext gives Null counts as an empty text, where SQL's || alone
            // would make the whole result Null.
            out.sql += "(coalesce(jtext(";
            if (!gen(*n.kids[0]))
                return false;
            out.sql += "),'') || coalesce(jtext(";
            if (!gen(*n.kids[1]))
                return false;
            out.sql += "),''))";
            return true;
        case Node::Func:
            return emitFunction(n);
        }
        return false;
    }

    // Sets error itself, so a caller just returns false.
    bool requireCondition(const Node& n) {
        if (n.isCondition())
            return true;
        error = QStringLiteral("eine Bedingung wird erwartet");
        return false;
    }

private:
    // The column's type when the node is a plain column.
    std::optional<FieldType> columnType(const Node& n) const {
        // Gives nothing for an unknown column as well. That is no error here: gen reports it when
        // it writes the column.
        if (n.kind != Node::Column)
            return std::nullopt;
        const int i = table_.indexOf(n.text.trimmed());
        if (i < 0)
            return std::nullopt;
        return table_.fields[i].type;
    }
    // Whether SQLite's own operators may compare the node as a number. What cannot be told from
    // the tree, such as a VAL call or a signed column, counts as not numeric and is left to the
    // layer's comparison functions.
    bool isNumeric(const Node& n) const {
        if (n.kind == Node::Number)
            return true;
        if (n.kind == Node::Func && n.text == "LEN")
            return true;
        if (n.kind == Node::Arith)
            return isNumeric(*n.kids[0]) && isNumeric(*n.kids[1]);
        const auto t = columnType(n);
        return t && isNumericType(*t);
    }

    // Tries three forms in turn: the number itself for a LEFT on a whole-number column, an index
    // look-up in front of the exact test, then the exact test alone. The first two are for = and
    // look at both sides, since the literal may stand left or right.
    bool emitCompare(const Node& a, const QString& op, const Node& b) {
        // LEFT(number, k) = 'n ' with n shorter than k holds exactly when the number is
        // n, which the running-number look-ups use; compare the number itself so the
        // primary key answers it.
        for (int side = 0; side < 2; ++side) {
            const Node& f = side == 0 ? a : b;
            const Node& lit = side == 0 ? b : a;
            if (op == "=" && f.kind == Node::Func && f.text == "LEFT" && f.kids.size() == 2 &&
                f.kids[1]->kind == Node::Number && lit.kind == Node::Text) {
                // Each condition rules out a case where the short form would differ. The round
                // trip refuses '0123' and '+5', startsWith a blank in front, and the size test a
                // cut number: LEFT(Nr, 3) = '123' also holds for 1234. LEFT(Nr, 4) = '123 ' passes
                // and becomes Nr = 123.
                const auto t = columnType(*f.kids[0]);
                const QString key = QStringView(lit.text).trimmed().toString();
                bool ok = false;
                const qint64 number = key.toLongLong(&ok);
                if (t && isIntegerType(*t) && ok && QString::number(number) == key &&
                    key.size() < f.kids[1]->value.toLongLong() && lit.text.startsWith(key)) {
                    out.sql += u'(';
                    // Needs no check: columnType gave a type, so the column is known and gen can
                    // write it.
                    gen(*f.kids[0]);
                    out.sql += " = ?)";
                    out.params << number;
                    return true;
                }
            }
        }
        if (op == "=") {
            // A column equal to a text, or starting with it, holds the text: the text
            // index names the few rows worth comparing.
            for (int side = 0; side < 2; ++side) {
                const Node& f = side == 0 ? a : b;
                const Node& lit = side == 0 ? b : a;
                if (lit.kind != Node::Text)
                    continue;
                // A number column equals a text by its value ('0123' = 123): only its
                // leading characters are read as written.
                const Node* column = nullptr;
                bool numbers = false;
                if (f.kind == Node::Column) {
                    column = &f;
                } else if (f.kind == Node::Func && f.text == "LEFT" && f.kids.size() == 2) {
                    column = f.kids[0].get();
                    numbers = true;
                }
                // Trailing blanks are cut for the look-up, so a row stored without them is still
                // among the candidates. When emitCandidates declines it has written nothing, and
                // the loop goes on with the other side or ends in the plain test.
                if (column && emitCandidates(*column, trimmedRight(lit.text), numbers)) {
                    const bool ok = emitPlainCompare(a, op, b);
                    out.sql += u')';
                    return ok;
                }
            }
        }
        return emitPlainCompare(a, op, b);
    }

    // Gives a view into the literal, so the node's text must outlive the result. Other white space
    // than the blank stays.
    static QStringView trimmedRight(QStringView s) {
        while (!s.isEmpty() && s.back() == u' ')
            s.chop(1);
        return s;
    }

    // Opens "(rowid IN (rows whose column holds the text) AND " when the column has a text
    // index that can look the text up; the caller writes the exact test and the ")".
    bool emitCandidates(const Node& column, QStringView text, bool numbers) {
        // Under a NOT a row left out must still give what the test gives (Null for a Null
        // column), and the index cannot narrow a negation anyway.
        if (negations_ > 0 || column.kind != Node::Column || !TextIndex::canServe(text))
            return false;
        // An unknown column is let through here as one without an index; the exact test written
        // afterwards reports it.
        const int i = table_.indexOf(column.text.trimmed());
        if (i < 0 || !table_.textIndex.contains(table_.fields[i].name, Qt::CaseInsensitive))
            return false;
        // Texts as stored, and whole numbers, whose text is always the same.
        const FieldType t = table_.fields[i].type;
        const bool isText = t == FieldType::Text || t == FieldType::Memo;
        if (!isText && !(numbers && isIntegerType(t)))
            return false;
        // This only narrows the rows. The rowids come from the table that holds the text index,
        // and the AND leaves the decision to the exact test, so a candidate too many costs time
        // but no wrong row.
        out.sql += QStringLiteral("(rowid IN (SELECT rowid FROM %1 WHERE %2 MATCH ?) AND ")
                       .arg(CriteriaParser::quoteIdentifier(TextIndex::indexTableOf(table_.name)),
                            CriteriaParser::quoteIdentifier(table_.fields[i].name));
        // Added before the exact test writes its own values, because this ? comes first in the
        // SQL.
        out.params << TextIndex::matchPhrase(text);
        return true;
    }

    // Opens "(rowid IN (rows that may match) AND " for a pattern of k "?" and then plain
    // characters, on a text column that leads an index: one seek per distinct start of k
    // characters, and one per start for the rows with the characters after it, where a
    // reading of the whole index would test every row. Worth it where the starts are few
    // (dates, numbers); a free text, with about a start per row, would take a seek per row,
    // which is why it is kept to characters right after the leading "?".
    bool emitStartSkips(const Node& column, const LikePattern& pattern, const QString& patternText) {
        // The checks down to the one on k come before anything is added to out, so a false leaves
        // the fragment as it was.
        if (negations_ > 0 || column.kind != Node::Column)
            return false;
        const int f = table_.indexOf(column.text.trimmed());
        if (f < 0 || !table_.indexed.contains(table_.fields[f].name, Qt::CaseInsensitive))
            return false;
        if (table_.fields[f].type != FieldType::Text && table_.fields[f].type != FieldType::Memo)
            return false;
        auto [k, literal] = pattern.leadingAnyChars();
        // Characters without case that a matching text holds as these very bytes; any
        // other way to spell one starts with a byte of 0x80 or more.
        qsizetype n = 0;
        // Keeps printable ASCII without letters: from ".03.M" it takes ".03.". A letter could be
        // stored in the other case and would fall outside the byte ranges built below. Shortening
        // loses no precision, as jlike tests the whole pattern afterwards.
        while (n < literal.size() && literal[n] >= u' ' && literal[n] < QChar(0x7f) && !literal[n].isLetter())
            ++n;
        literal.truncate(n);
        // Without a leading "?" there are no starts to skip over, and without a usable character
        // after them there is nothing to seek.
        if (k < 1 || literal.isEmpty())
            return false;

        const QString q = CriteriaParser::quoteIdentifier(table_.fields[f].name);
        const QString t = CriteriaParser::quoteIdentifier(table_.name);
        const QString count = QString::number(k);
        // A step of the walk is a text v and the byte o after its first i characters,
        // counted as jlike counts them: a lead byte takes the bytes it announces.
        const QString bytes = QStringLiteral("CAST(_p.v AS BLOB)");
        // True when the text has all k characters. o counts from 1 and points behind the start, so
        // o - 1 is its length in bytes: 'ab' with k = 2 ends at o = 3, and 2 <= 2 holds. A shorter
        // text runs past its end and fails.
        const QString whole = QStringLiteral("_p.o - 1 <= length(%1)").arg(bytes);
        const QString start = QStringLiteral("CAST(substr(%1, 1, _p.o - 1) AS TEXT)").arg(bytes);
        // The first hex digit of the lead byte picks the character's length from the digit string.
        // The ü is C3 BC: C is the 13th hex digit, the 13th entry is 2, and o moves on by two
        // bytes.
        const QString charSize = QStringLiteral("substr('1111111144442234', instr('0123456789ABCDEF', "
                                                "substr(hex(substr(%1, _p.o, 1)), 1, 1)), 1)")
                                     .arg(bytes);
        // Texts only (blobs sort after them), in byte order. The next text after a whole
        // start is the first that does not begin with it (no UTF-8 holds 0xFF, and a broken
        // text that does is met by itself); after a shorter text, the very next one.
        const QString texts =
            QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= %3 AND %1 < X'' ORDER BY %1 LIMIT 1");
        // The lower bound for the next seek. With k = 2 and v = '01.03.' it is '01' and the byte
        // FF, so the other texts starting with 01 are passed over in one step. Taking the larger
        // of that and v with a zero byte makes sure the walk moves forward and ends.
        const QString next = texts.arg(
            q, t,
            QStringLiteral("CASE WHEN %1 THEN max(%2 || X'FF', _p.v || X'00') ELSE _p.v || X'00' END")
                .arg(whole, start));
        // With k = 2 a text v gives the rows (v, 1, 0), (v, 2, 1) and (v, 3, 2) if its characters
        // are single bytes; from i = k the walk seeks the next text and starts again at o = 1.
        // When there is none, the sub-select gives Null, and WHERE _p.v IS NOT NULL ends the
        // recursion.
        out.sql +=
            QStringLiteral("(rowid IN (WITH RECURSIVE _skip_at(v, o, i) AS (SELECT (%1), 1, 0 UNION ALL "
                           "SELECT CASE WHEN _p.i < %2 THEN _p.v ELSE (%3) END, "
                           "CASE WHEN _p.i < %2 THEN _p.o + %4 ELSE 1 END, "
                           "CASE WHEN _p.i < %2 THEN _p.i + 1 ELSE 0 END "
                           "FROM _skip_at AS _p WHERE _p.v IS NOT NULL), ")
                .arg(texts.arg(q, t, QStringLiteral("''")), count, next, charSize);
        // Takes the row of each text where all k characters are passed, with the start as p and
        // the byte behind it as after. The closing Null row has i = 0 and k is at least 1, so it
        // drops out.
        out.sql += QStringLiteral("_skip_start(p, v, after) AS (SELECT %1, _p.v, substr(%2, _p.o, 1) "
                                  "FROM _skip_at AS _p WHERE _p.i = %3 AND %4), ")
                       .arg(start, bytes, count, whole);
        // After a start: the characters themselves, or a byte of 0x80 or more in place of
        // any of them. A broken text with 0xFF right after its start is taken as it is.
        QStringList ranges;
        // Example for ".0": the first range runs from ".0" to ".1", the next from "." and the byte
        // 80 to "/", the last from 80 to FF. Each is put behind a start p. The upper end is the
        // last character plus one; as the characters stay below 7F, that is still a single ASCII
        // byte.
        for (qsizetype j = literal.size(); j >= 1; --j) {
            ranges << (j == literal.size() ? QStringLiteral("(?, ?)") : QStringLiteral("(? || X'80', ?)"));
            out.params << literal.left(j) << literal.left(j - 1) + QChar(literal[j - 1].unicode() + 1);
        }
        ranges << QStringLiteral("(X'80', X'FF')");
        // SQLite does not reorder the tables of a CROSS JOIN, so the starts lead and the ranges
        // follow, and each pair becomes one seek in the column's index. The order matters for
        // speed, not for the rows found.
        out.sql += QStringLiteral(
                       "_skip_after(lo, hi) AS (VALUES %1), _skip_range(lo, hi) AS (SELECT _s.p || "
                       "_x.lo, _s.p || _x.hi FROM _skip_start AS _s CROSS JOIN _skip_after AS _x "
                       "UNION ALL SELECT _s.v, _s.v || X'00' FROM _skip_start AS _s WHERE _s.after = X'FF') ")
                       .arg(ranges.join(QStringLiteral(", ")));
        // Tested in the index already, so only the rows that match are read from the table.
        out.sql += QStringLiteral("SELECT _t.rowid FROM _skip_range AS _r CROSS JOIN %1 AS _t "
                                  "WHERE _t.%2 >= _r.lo AND _t.%2 < _r.hi AND jlike(_t.%2, ?) "
                                  "UNION ALL SELECT rowid FROM %1 WHERE %2 >= X'') AND ")
                       .arg(t, q);
        // For the jlike inside the sub-select, whose ? comes after those of the ranges; emitLike
        // binds the pattern again for its own test. Blobs, the rows from X'' on, are taken in
        // untested and left to that outer test.
        out.params << patternText;
        return true;
    }

    bool emitPlainCompare(const Node& a, const QString& op, const Node& b) {
        // With numbers on both sides SQLite compares them itself, which lets an index on the
        // column or the primary key answer.
        if (isNumeric(a) && isNumeric(b)) {
            out.sql += u'(';
            if (!gen(a))
                return false;
            out.sql += u' ' + op + u' ';
            if (!gen(b))
                return false;
            out.sql += u')';
            return true;
        }
        // Equality is asked for most, by every search: it needs no order.
        const bool equal = op == QLatin1String("=");
        // A false can also come from an unknown column inside the LEFT, after part of the SQL was
        // written. gen below then meets the same column and fails too, so the broken text does not
        // get out.
        if (equal && emitLeftEquals(a, b))
            return true;
        // The order comes back as a number that is compared with 0: a <= b gives (jcmp(a, b) <=
        // 0).
        out.sql += equal ? "(jeq(" : "(jcmp(";
        if (!gen(a))
            return false;
        out.sql += ", ";
        if (!gen(b))
            return false;
        out.sql += equal ? QStringLiteral("))") : ") " + op + " 0)";
        return true;
    }

    // LEFT(x, n) = 'text' (either way round), the search by the start of a column, as one
    // call that needs no copy of the left part.
    bool emitLeftEquals(const Node& a, const Node& b) {
        const bool leftFirst = a.kind == Node::Func && a.text == "LEFT";
        const Node& f = leftFirst ? a : b;
        const Node& lit = leftFirst ? b : a;
        // Decided before anything is written. With a LEFT on both sides lit is no text, and the
        // plain comparison takes over.
        if (f.kind != Node::Func || f.text != "LEFT" || f.kids.size() != 2 || lit.kind != Node::Text)
            return false;
        out.sql += "(jlefteq(";
        // The arguments have a fixed order, whichever side the literal was on: 'Me' = LEFT(Name,
        // 2) and LEFT(Name, 2) = 'Me' give the same call.
        const Node* const args[] = {f.kids[0].get(), f.kids[1].get(), &lit};
        for (const Node* arg : args) {
            if (arg != args[0])
                out.sql += ", ";
            if (!gen(*arg))
                return false;
        }
        out.sql += "))";
        return true;
    }

    bool emitLike(const Node& n) {
        const Node& value = *n.kids[0];
        const Node& pattern = *n.kids[1];
        if (n.negated)
            out.sql += "(NOT ";
        // Raised before the operands are written, so a NOT LIKE gets no index look-up in front of
        // its test.
        negations_ += n.negated;
        bool ok;
        if (pattern.kind == Node::Number) {
            // LIKE with a number compares the number.
            ok = emitCompare(value, "=", pattern);
        } else {
            // Filled for a literal pattern alone. A pattern built from columns or functions is not
            // known yet: it goes to jlike as a value, without an early check and without
            // narrowing.
            std::optional<LikePattern> compiled;
            if (pattern.kind == Node::Text) {
                compiled = LikePattern::compile(pattern.text);
                if (!compiled) {
                    error = QStringLiteral("ungültiges Muster '%1'").arg(pattern.text);
                    return false;
                }
            }
            // At most one of the two opens a parenthesis: the start skips are tried when the text
            // index has declined. Whole-number columns are let in because LIKE looks at the
            // number's text. narrowed remembers the parenthesis to be closed after jlike.
            const bool narrowed = compiled && (emitCandidates(value, compiled->longestLiteral(), true) ||
                                               emitStartSkips(value, *compiled, pattern.text));
            out.sql += "jlike(";
            ok = gen(value);
            out.sql += ", ";
            // gen must not run after a failure, but the closing brackets may still be added: on
            // false the whole fragment is dropped.
            ok = ok && gen(pattern);
            out.sql += u')';
            if (narrowed)
                out.sql += u')';
        }
        negations_ -= n.negated;
        if (n.negated)
            out.sql += u')';
        return ok;
    }

    // Looks the name up in the table below, which is the full list of functions a criterion may
    // call. A new one needs a line here and an SQL function behind it.
    bool emitFunction(const Node& n) {
        struct Fn {
            // name is the spelling the parser leaves, in capitals and without $. The sql names are
            // not SQLite's own, so the connection that prepares the fragment must have them
            // registered. Both argument limits are included: MID takes two or three.
            const char* name;
            const char* sql;
            int minArgs, maxArgs;
        };
        static const Fn fns[] = {
            {"LEFT", "jleft", 2, 2}, {"RIGHT", "jright", 2, 2}, {"MID", "jmid", 2, 3},
            {"LEN", "jlen", 1, 1},   {"UCASE", "jucase", 1, 1}, {"LCASE", "jlcase", 1, 1},
            {"TRIM", "jtrim", 1, 1}, {"LTRIM", "jltrim", 1, 1}, {"RTRIM", "jrtrim", 1, 1},
            {"STR", "jtext", 1, 1},  {"CSTR", "jtext", 1, 1},   {"VAL", "jval", 1, 1},
        };
        for (const Fn& f : fns) {
            if (n.text != QLatin1String(f.name))
                continue;
            if (int(n.kids.size()) < f.minArgs || int(n.kids.size()) > f.maxArgs) {
                error = QStringLiteral("falsche Anzahl Argumente für %1").arg(n.text);
                return false;
            }
            out.sql += QLatin1String(f.sql) + u'(';
            for (size_t k = 0; k < n.kids.size(); ++k) {
                if (k)
                    out.sql += ", ";
                if (!gen(*n.kids[k]))
                    return false;
            }
            out.sql += u')';
            return true;
        }
        error = QStringLiteral("unbekannte Funktion %1").arg(n.text);
        return false;
    }

    const TableDef& table_;
    int negations_ = 0; // NOTs around the part being written
};

// Reads one expression that must use up the whole text. A blank text is an error here, so a caller
// for whom no criterion means all rows has to check that first.
Result<NodePtr> parseWhole(const QString& text) {
    if (text.trimmed().isEmpty())
        return syntaxError(text, QStringLiteral("leerer Ausdruck"));
    std::vector<Token> tokens;
    const QString lexError = lex(text, tokens);
    if (!lexError.isEmpty())
        return syntaxError(text, lexError);
    Parser p(text, std::move(tokens));
    NodePtr n = p.parseExpression();
    if (!n)
        return syntaxError(text, p.error);
    // Something readable was followed by something that does not continue it: a = 1 b ends here
    // with the b.
    if (!p.atEnd())
        return syntaxError(text, QStringLiteral("unerwartetes '%1'").arg(p.peek().text));
    return Result<NodePtr>(std::move(n));
}

Result<SqlFragment> translate(const QString& text, const TableDef& table, bool condition) {
    auto parsed = parseWhole(text);
    if (!parsed)
        return parsed.status();
    Translator tr(table);
    // Checks the top node alone; gen does the same for the parts of AND, OR and NOT.
    if (condition && !tr.requireCondition(*parsed.value()))
        return syntaxError(text, tr.error);
    if (!tr.gen(*parsed.value())) {
        // An unknown field keeps its code, so callers can tell it from a text that cannot be read.
        if (tr.code == ErrorCode::FieldNotFound)
            return Status(tr.code, tr.error);
        return syntaxError(text, tr.error);
    }
    return tr.out;
}

} // namespace

// Boolean counts as an integer, in line with TRUE and FALSE being written as -1 and 0. The LEFT
// short cut and the text index look-up for numbers depend on this group.
bool isIntegerType(FieldType t) {
    return t == FieldType::Integer || t == FieldType::Long || t == FieldType::AutoNumber ||
           t == FieldType::Boolean;
}
bool isNumericType(FieldType t) {
    return isIntegerType(t) || t == FieldType::Double || t == FieldType::Currency;
}

// A quote inside the name is doubled, as SQL asks for: a"b becomes "a""b".
QString CriteriaParser::quoteIdentifier(const QString& name) {
    QString q = name;
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

Result<SqlFragment> CriteriaParser::translateCriteria(const QString& criteria, const TableDef& table) {
    return translate(criteria, table, true);
}

// Asks for no condition at the top, so Preis * 2 is fine here while translateCriteria refuses it.
Result<SqlFragment> CriteriaParser::translateValue(const QString& expression, const TableDef& table) {
    return translate(expression, table, false);
}

// Reads a list of fields, each optionally with a table part, wrapped in CDATE( ) and followed by
// ASC or DESC. A blank text gives an empty list and no error. The keys keep the written order and
// hold the field's index in the table.
Result<std::vector<SortKey>> CriteriaParser::parseSort(const QString& sort, const TableDef& table) {
    std::vector<SortKey> keys;
    if (sort.trimmed().isEmpty())
        return keys;
    std::vector<Token> tokens;
    const QString lexError = lex(sort, tokens);
    if (!lexError.isEmpty())
        return syntaxError(sort, lexError);
    size_t i = 0;
    for (;;) {
        SortKey key;
        // The order of the two tests matters: if the token is the word CDATE it is not the End
        // token, so i + 1 exists. A column named CDATE still sorts, as no "(" follows it.
        key.dayFirstDate = tokens[i].isWord("CDATE") && tokens[i + 1].isOp("(");
        if (key.dayFirstDate)
            i += 2;
        const Token& t = tokens[i];
        if (t.kind != Token::Name)
            return syntaxError(sort, QStringLiteral("Feldname erwartet"));
        QString name = t.text;
        ++i;
        if (tokens[i].isOp(".")) {
            if (tokens[i + 1].kind != Token::Name)
                return syntaxError(sort, QStringLiteral("Feldname erwartet"));
            name = tokens[i + 1].text;
            i += 2;
        }
        if (key.dayFirstDate) {
            if (!tokens[i].isOp(")"))
                return syntaxError(sort, QStringLiteral("')' erwartet"));
            ++i;
        }
        key.field = table.indexOf(name.trimmed());
        if (key.field < 0)
            return Status(ErrorCode::FieldNotFound,
                          QStringLiteral("Das Feld \"%1\" ist unbekannt.").arg(name));
        if (tokens[i].isWord("DESC")) {
            key.descending = true;
            ++i;
        } else if (tokens[i].isWord("ASC")) {
            ++i;
        }
        keys.push_back(key);
        if (tokens[i].kind == Token::End)
            break;
        if (!tokens[i].isOp(","))
            return syntaxError(sort, QStringLiteral("unerwartetes '%1'").arg(tokens[i].text));
        // After a comma another field must come: for "Name," the next round meets the End token
        // and reports the missing name.
        ++i;
    }
    return keys;
}

// Looks at the first word alone, to tell a statement from a table name. The word must end there:
// "Updates" or "Select_1" is no statement, "select * from x" is.
bool CriteriaParser::looksLikeStatement(const QString& source) {
    const QString s = source.trimmed();
    for (const char* w : {"SELECT", "DELETE", "UPDATE", "DROP"})
        if (s.startsWith(QLatin1String(w), Qt::CaseInsensitive) &&
            (s.size() == qsizetype(strlen(w)) || !isNameChar(s[qsizetype(strlen(w))])))
            return true;
    return false;
}

// Splits a statement into table, columns, clauses and assignments. Neither names nor conditions
// are checked against a table; a bad condition shows when its text is translated.
Result<ParsedStatement> CriteriaParser::parseStatement(const QString& sql) {
    QString text = sql.trimmed();
    while (text.endsWith(u';'))
        text.chop(1);
    std::vector<Token> tokens;
    const QString lexError = lex(text, tokens);
    if (!lexError.isEmpty())
        return syntaxError(sql, lexError);

    // The clauses are cut from the original text at their keywords, so each part can be
    // read by the criterion and sort readers.
    auto findWord = [&](size_t from, const char* w) -> size_t {
        // Keywords count outside parentheses only, and names in brackets or quoted texts do not
        // match at all. The result tokens.size() means not found; it lies behind the End token, so
        // callers compare with it.
        int depth = 0;
        for (size_t k = from; k < tokens.size(); ++k) {
            if (tokens[k].isOp("("))
                ++depth;
            else if (tokens[k].isOp(")"))
                --depth;
            else if (depth == 0 && tokens[k].isWord(w))
                return k;
        }
        return tokens.size();
    };
    // Cuts from the start of one token to the start of another, which leaves quotes and brackets
    // as typed for the next reader. An index behind the list stands for the end of the text.
    auto textBetween = [&](size_t from, size_t to) -> QString {
        const int a = from < tokens.size() ? tokens[from].pos : int(text.size());
        const int b = to < tokens.size() ? tokens[to].pos : int(text.size());
        return text.mid(a, b - a).trimmed();
    };
    auto tableAt = [&](size_t k, QString& out) -> bool {
        if (k >= tokens.size() || tokens[k].kind != Token::Name)
            return false;
        out = tokens[k].text;
        return true;
    };

    ParsedStatement st;
    const Token& first = tokens[0];
    if (first.isWord("SELECT")) {
        st.kind = ParsedStatement::Kind::Select;
        size_t k = 1;
        if (tokens[k].isWord("DISTINCTROW"))
            ++k;
        const size_t from = findWord(k, "FROM");
        if (from >= tokens.size())
            return syntaxError(sql, QStringLiteral("FROM fehlt"));
        // A lone * leaves the column list empty, which stands for all columns. Otherwise names and
        // commas are accepted, and a function or a table part in the list is refused.
        if (!(from == k + 1 && tokens[k].isOp("*"))) {
            for (size_t c = k; c < from; ++c) {
                if (tokens[c].kind == Token::Name)
                    st.columns << tokens[c].text;
                else if (!tokens[c].isOp(","))
                    return syntaxError(sql, QStringLiteral("Feldliste nicht lesbar"));
            }
        }
        if (!tableAt(from + 1, st.table))
            return syntaxError(sql, QStringLiteral("Tabellenname fehlt"));
        size_t after = from + 2;
        const size_t where = findWord(after, "WHERE");
        const size_t order = findWord(after, "ORDER");
        // Whichever of WHERE and ORDER comes first must follow the table name directly; without
        // either, the End token must. A second table or a join is refused here.
        if (std::min(where, order) != after && after < tokens.size() && tokens[after].kind != Token::End)
            return syntaxError(sql, QStringLiteral("unerwartetes '%1'").arg(tokens[after].text));
        if (where < tokens.size()) {
            // Runs to the ORDER, or to the end of the text when there is none, as order is then
            // tokens.size().
            st.where = textBetween(where + 1, order);
            if (st.where.isEmpty())
                return syntaxError(sql, QStringLiteral("Bedingung fehlt"));
        }
        if (order < tokens.size()) {
            if (!tokens[order + 1].isWord("BY"))
                return syntaxError(sql, QStringLiteral("BY fehlt"));
            st.orderBy = textBetween(order + 2, tokens.size());
            if (st.orderBy.isEmpty())
                return syntaxError(sql, QStringLiteral("Sortierung fehlt"));
        }
        return st;
    }
    if (first.isWord("DELETE")) {
        st.kind = ParsedStatement::Kind::Delete;
        size_t k = 1;
        if (tokens[k].isOp("*"))
            ++k;
        // tableAt is asked once FROM is confirmed. Its name at k + 1 is not the End token, so the
        // token at k + 2 read below exists.
        if (!tokens[k].isWord("FROM") || !tableAt(k + 1, st.table))
            return syntaxError(sql, QStringLiteral("FROM und Tabellenname erwartet"));
        const size_t where = k + 2;
        if (tokens[where].kind != Token::End) {
            if (!tokens[where].isWord("WHERE"))
                return syntaxError(sql, QStringLiteral("WHERE erwartet"));
            st.where = textBetween(where + 1, tokens.size());
        }
        return st;
    }
    if (first.isWord("UPDATE")) {
        st.kind = ParsedStatement::Kind::Update;
        if (!tableAt(1, st.table) || !tokens[2].isWord("SET"))
            return syntaxError(sql, QStringLiteral("UPDATE Tabelle SET erwartet"));
        const size_t where = findWord(3, "WHERE");
        size_t k = 3;
        while (k < where) {
            if (tokens[k].kind != Token::Name || !tokens[k + 1].isOp("="))
                return syntaxError(sql, QStringLiteral("Zuweisung erwartet"));
            size_t end = k + 2;
            int depth = 0;
            // A comma inside parentheses belongs to the value: SET a = LEFT(b, 2), c = 1 gives a
            // with "LEFT(b, 2)" and c with "1". Without a WHERE the last value runs over the End
            // token, which textBetween takes as the end of the text.
            while (end < where && !(depth == 0 && tokens[end].isOp(","))) {
                if (tokens[end].isOp("("))
                    ++depth;
                if (tokens[end].isOp(")"))
                    --depth;
                ++end;
            }
            st.assignments.append({tokens[k].text, textBetween(k + 2, end)});
            // Steps over the comma, or stops the loop at the WHERE or the end. A comma with
            // nothing behind it leads to one more round, which fails for want of a name.
            k = end < where ? end + 1 : end;
        }
        if (st.assignments.isEmpty())
            return syntaxError(sql, QStringLiteral("Zuweisung erwartet"));
        if (where < tokens.size())
            st.where = textBetween(where + 1, tokens.size());
        return st;
    }
    // Each test makes sure the next token exists, so their order must stay. Anything behind the
    // table name makes the statement unknown.
    if (first.isWord("DROP") && tokens[1].isWord("TABLE") && tableAt(2, st.table) &&
        tokens[3].kind == Token::End) {
        st.kind = ParsedStatement::Kind::DropTable;
        return st;
    }
    return syntaxError(sql, QStringLiteral("unbekannte Anweisung"));
}

} // namespace plat::db
