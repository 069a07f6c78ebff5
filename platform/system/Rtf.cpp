#include "Rtf.h"

#include "platform/system/Texts.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace plat::sys {

namespace {

constexpr int kDefaultHalfPoints = 17; // 8.5 pt, the old box's default font size

struct CharState {
    bool bold = false, italic = false, underline = false, strike = false;
    int font = 0;
    int halfPoints = kDefaultHalfPoints;
    int colour = 0; // index into the colour table; 0 = automatic
};

// What "{" saves and "}" brings back, so formatting, destination and ucSkip set inside a group end
// with it. Alignment belongs to the paragraph and outlives the group.
struct GroupState {
    CharState chars;
    int ucSkip = 1;
    enum Dest { Text, Skip, FontTable, ColourTable } dest = Text;
};

struct Run {
    QString text;
    CharState chars;
};

struct Paragraph {
    Qt::Alignment align = Qt::AlignLeft;
    QList<Run> runs;
};

// A byte of a \'hh escape as its character (the escapes are Windows-1252).
QChar windows1252(int byte) {
    // All 256 bytes are decoded once and then looked up by index, which saves a conversion for
    // each escape.
    static const QString table = [] {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        return Texts::fromWindows1252(all);
    }();
    return byte >= 0 && byte < table.size() ? table[byte] : QChar();
}

// Reads RTF into paragraphs of runs; the same result serves the document and the plain text.
// For the plain text alone (searches read it for every stored note) the text is collected
// as it comes, without runs.
class Parser {
public:
    enum class Mode { Runs, PlainText };
    explicit Parser(const QString& rtf, Mode mode = Mode::Runs)
        : s_(rtf), plainOnly_(mode == Mode::PlainText) {}

    // Meant to run once per Parser, since the position and results are not reset. False means
    // damaged input, but what was read until then stays available.
    bool parse() {
        // There is at least one paragraph from here on, which text and controlWord need for
        // paragraphs_.last().
        paragraphs_.append(Paragraph{});
        GroupState state;
        QList<GroupState> stack;
        int pendingSkip = 0;
        bool ok = true;
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (c == '{') {
                stack.append(state);
                ++i_;
                continue;
            }
            if (c == '}') {
                ++i_;
                // The last font name may lack its ";", so it is finished here, before the group's
                // state is lost. After a ";" the name is already empty and nothing is added.
                if (state.dest == GroupState::FontTable)
                    finishFontName();
                // A "}" without an open group marks the text as damaged, but reading goes on.
                if (stack.isEmpty()) {
                    ok = false;
                    continue;
                }
                state = stack.takeLast();
                if (stack.isEmpty())
                    break; // end of the document group
                continue;
            }
            // Raw line breaks are only layout in RTF. They give no text and do not use up
            // pendingSkip.
            if (c == '\r' || c == '\n') {
                ++i_;
                continue;
            }
            if (c == '\\') {
                handleControl(state, pendingSkip);
                continue;
            }
            ++i_;
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            text(state, c);
        }
        // Unclosed groups, or anything but blanks (or the NULs some stored fields carry) after
        // the document's end, mean damage.
        if (!stack.isEmpty())
            ok = false;
        for (qsizetype k = i_; k < s_.size() && ok; ++k)
            if (s_[k] != QChar(0) && !s_[k].isSpace())
                ok = false;
        // A closing \par leaves an empty last paragraph that the text never had.
        if (plainOnly_) {
            // The chop takes off exactly the CR LF of the closing \par: "{\rtf1 a\par}" has
            // collected "a\r\n" and gives "a".
            if (breaks_ > 0 && lastParagraphEmpty_ && endedWithPar_)
                plain_.chop(2);
        } else if (paragraphs_.size() > 1 && paragraphs_.last().runs.isEmpty() && endedWithPar_) {
            paragraphs_.removeLast();
        }
        return ok;
    }

    const QList<Paragraph>& paragraphs() const { return paragraphs_; }
    // The text in PlainText mode: paragraphs and line breaks as CR LF.
    const QString& plainText() const { return plain_; }
    QString fontName(int index) const { return fonts_.value(index); }
    QColor colour(int index) const {
        // Entry 0 is a colour of its own when the table gives one, as "\red0\green0\blue0;" does,
        // the automatic colour when it is left empty (";").
        return index >= 0 && index < colours_.size() ? colours_[index] : QColor();
    }

private:
    // All characters, plain or escaped, end up here, and the group's destination decides whether
    // they are text, part of a font name, an end of a colour entry or nothing.
    void text(GroupState& state, QChar c) {
        switch (state.dest) {
        case GroupState::Skip:
            return;
        case GroupState::FontTable:
            if (c == ';')
                finishFontName();
            else
                fontName_ += c;
            return;
        case GroupState::ColourTable:
            if (c == ';') {
                // An entry without components still takes up an index. In ";\red255\green0\blue0;"
                // entry 0 is an invalid colour and red is entry 1, as \cf1 expects.
                colours_.append(colourSet_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                colourSet_ = false;
            }
            return;
        case GroupState::Text:
            break;
        }
        // Text after a \par makes the last paragraph a real one, which parse must then keep.
        endedWithPar_ = false;
        if (plainOnly_) {
            lastParagraphEmpty_ = false;
            // U+2028 is how \line arrives here. In a document it stays a character inside the
            // paragraph.
            if (c == QChar(0x2028))
                plain_ += QLatin1String("\r\n");
            else
                plain_ += c;
            return;
        }
        QList<Run>& runs = paragraphs_.last().runs;
        const CharState& cs = state.chars;
        // A new run starts only when the format differs, so formatting words that change nothing
        // do not split the text.
        if (runs.isEmpty() || !sameChars(runs.last().chars, cs))
            runs.append(Run{QString(), cs});
        runs.last().text += c;
    }

    // Has to compare every field of CharState: one left out would let differently formatted text
    // melt into one run.
    static bool sameChars(const CharState& a, const CharState& b) {
        return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
               a.strike == b.strike && a.font == b.font && a.halfPoints == b.halfPoints &&
               a.colour == b.colour;
    }

    void finishFontName() {
        const QString name = fontName_.trimmed();
        // The first name given for a number wins. Calls with nothing collected do no harm, so
        // callers need not check.
        if (!name.isEmpty() && !fonts_.contains(fontNumber_))
            fonts_.insert(fontNumber_, name);
        fontName_.clear();
    }

    // Entered with i_ on the backslash; leaves it behind the whole control, including its
    // parameter and one delimiter blank.
    void handleControl(GroupState& state, int& pendingSkip) {
        ++i_; // the backslash
        if (i_ >= s_.size())
            return;
        const QChar c = s_[i_];
        if (!c.isLetter() || c.unicode() > 127) {
            ++i_;
            if (c == '\'') {
                // With fewer than two characters left no digits are consumed. Two that are not hex
                // are consumed but give no text.
                const bool okHex = i_ + 2 <= s_.size();
                bool ok = false;
                const int byte = okHex ? QStringView(s_).mid(i_, 2).toInt(&ok, 16) : 0;
                i_ += okHex ? 2 : 0;
                if (pendingSkip > 0) {
                    --pendingSkip;
                    return;
                }
                if (ok)
                    text(state, windows1252(byte));
                return;
            }
            if (pendingSkip > 0) {
                --pendingSkip;
                return;
            }
            // "\*" announces a destination that may be ignored, so the group is skipped unless a
            // following \fonttbl or \colortbl sets its own destination. A table that is already
            // being read stays as it is.
            if (c == '*')
                state.dest = state.dest == GroupState::Text ? GroupState::Skip : state.dest;
            else if (c == '~')
                text(state, QChar(0x00A0));
            else if (c == '_')
                text(state, QLatin1Char('-'));
            else if (c == '\\' || c == '{' || c == '}')
                text(state, c);
            else if (c == '\r' || c == '\n')
                paragraphBreak(state);
            return;
        }
        const qsizetype start = i_;
        while (i_ < s_.size() && s_[i_].unicode() < 128 && s_[i_].isLetter())
            ++i_;
        // Views into the text: a note has dozens of control words, each read for every search.
        const QStringView word = QStringView(s_).mid(start, i_ - start);
        bool hasParam = false;
        int param = 0;
        const qsizetype numStart = i_;
        if (i_ < s_.size() && (s_[i_] == '-' || s_[i_].isDigit())) {
            ++i_;
            while (i_ < s_.size() && s_[i_].isDigit() && s_[i_].unicode() < 128)
                ++i_;
            // A lone "-" or a number too large for an int fails here, and the word then counts as
            // having no parameter.
            bool ok = false;
            param = QStringView(s_).mid(numStart, i_ - numStart).toInt(&ok);
            hasParam = ok;
        }
        // Only one blank is taken; a second one is text.
        if (i_ < s_.size() && s_[i_] == ' ')
            ++i_; // the delimiter blank belongs to the control word
        controlWord(state, word, hasParam, param, pendingSkip);
    }

    // The order of the branches matters. Destinations come first, then the words inside tables and
    // skipped groups, so that "\f1" in the font table names an entry instead of changing the
    // text's font.
    void controlWord(GroupState& state, QStringView w, bool hasParam, int p, int& pendingSkip) {
        CharState& cs = state.chars;
        // "\b" and "\b1" switch on, "\b0" switches off.
        const bool on = !hasParam || p != 0;
        static const QStringList skipped = {QStringLiteral("stylesheet"),
                                            QStringLiteral("info"),
                                            QStringLiteral("pict"),
                                            QStringLiteral("header"),
                                            QStringLiteral("footer"),
                                            QStringLiteral("object"),
                                            QStringLiteral("listtable"),
                                            QStringLiteral("generator"),
                                            QStringLiteral("themedata"),
                                            QStringLiteral("latentstyles"),
                                            QStringLiteral("listoverridetable"),
                                            QStringLiteral("rsidtbl"),
                                            QStringLiteral("xmlnstbl"),
                                            QStringLiteral("mmathPr"),
                                            QStringLiteral("colorschememapping"),
                                            QStringLiteral("datastore"),
                                            QStringLiteral("fldinst")};
        // Every skipped destination has four letters or more; most words have fewer.
        if (w.size() >= 4 && skipped.contains(w)) {
            // The destination is part of the group's state, so the closing brace ends the skipping
            // by itself.
            state.dest = GroupState::Skip;
        } else if (w == QLatin1String("fonttbl")) {
            state.dest = GroupState::FontTable;
        } else if (w == QLatin1String("colortbl")) {
            state.dest = GroupState::ColourTable;
        } else if (state.dest == GroupState::ColourTable) {
            // A component that is not given stays 0, and any one of them makes the entry a real
            // colour.
            if (w == QLatin1String("red"))
                red_ = qBound(0, p, 255), colourSet_ = true;
            else if (w == QLatin1String("green"))
                green_ = qBound(0, p, 255), colourSet_ = true;
            else if (w == QLatin1String("blue"))
                blue_ = qBound(0, p, 255), colourSet_ = true;
        } else if (state.dest == GroupState::FontTable) {
            if (w == QLatin1String("f")) {
                // The name collected so far belongs to the previous number, so it is stored before
                // fontNumber_ changes.
                finishFontName();
                fontNumber_ = p;
            }
        } else if (state.dest == GroupState::Skip) {
            return;
        } else if (w == QLatin1String("u") && hasParam) {
            text(state, QChar(static_cast<char16_t>(p < 0 ? p + 65536 : p)));
            // Set after text, so that the count applies to what follows the word.
            pendingSkip = state.ucSkip;
        } else if (w == QLatin1String("uc")) {
            state.ucSkip = qMax(0, p);
        } else if (w == QLatin1String("par") || w == QLatin1String("sect")) {
            paragraphBreak(state);
        } else if (w == QLatin1String("line")) {
            text(state, QChar(0x2028));
        } else if (w == QLatin1String("tab")) {
            text(state, QLatin1Char('\t'));
        } else if (w == QLatin1String("b")) {
            cs.bold = on;
        } else if (w == QLatin1String("i")) {
            cs.italic = on;
        } else if (w == QLatin1String("ul")) {
            cs.underline = on;
        } else if (w == QLatin1String("ulnone")) {
            cs.underline = false;
        } else if (w == QLatin1String("strike")) {
            cs.strike = on;
        } else if (w == QLatin1String("f")) {
            cs.font = p;
        } else if (w == QLatin1String("fs")) {
            // A missing, zero or negative size falls back to the default.
            cs.halfPoints = hasParam && p > 0 ? p : kDefaultHalfPoints;
        } else if (w == QLatin1String("cf")) {
            cs.colour = p;
        } else if (w == QLatin1String("plain")) {
            cs = CharState{};
            endedWithPar_ = false;
        } else if (w == QLatin1String("pard")) {
            paragraphs_.last().align = Qt::AlignLeft;
            // Formatting after the last \par shows that an empty paragraph was meant. fromDocument
            // writes \pard for every block, so a blank last line survives writing and reading.
            endedWithPar_ = false;
        } else if (w == QLatin1String("qc")) {
            paragraphs_.last().align = Qt::AlignHCenter;
        } else if (w == QLatin1String("qr")) {
            paragraphs_.last().align = Qt::AlignRight;
        } else if (w == QLatin1String("qj")) {
            paragraphs_.last().align = Qt::AlignJustify;
        } else if (w == QLatin1String("ql")) {
            paragraphs_.last().align = Qt::AlignLeft;
        } else if (w == QLatin1String("emdash")) {
            text(state, QChar(0x2014));
        } else if (w == QLatin1String("endash")) {
            text(state, QChar(0x2013));
        } else if (w == QLatin1String("bullet")) {
            text(state, QChar(0x2022));
        } else if (w == QLatin1String("lquote")) {
            text(state, QChar(0x2018));
        } else if (w == QLatin1String("rquote")) {
            text(state, QChar(0x2019));
        } else if (w == QLatin1String("ldblquote")) {
            text(state, QChar(0x201C));
        } else if (w == QLatin1String("rdblquote")) {
            text(state, QChar(0x201D));
        }
    }

    void paragraphBreak(GroupState& state) {
        if (state.dest != GroupState::Text)
            return;
        if (plainOnly_) {
            plain_ += QLatin1String("\r\n");
            // The paragraph list is not used in this mode, so breaks and emptiness are tracked by
            // themselves for the check at the end of parse.
            ++breaks_;
            lastParagraphEmpty_ = true;
            endedWithPar_ = true;
            return;
        }
        Paragraph next;
        next.align = paragraphs_.last().align; // kept until \pard
        paragraphs_.append(next);
        endedWithPar_ = true;
    }

    // The parser's own string, which keeps the views taken from it valid for as long as it lives.
    const QString s_;
    qsizetype i_ = 0;
    QList<Paragraph> paragraphs_;
    QMap<int, QString> fonts_;
    int fontNumber_ = 0;
    QString fontName_;
    QList<QColor> colours_;
    // Components of the colour entry being read; the ";" that ends it resets them.
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourSet_ = false;
    // True while nothing but ignored words followed the last break; text, \plain and \pard clear
    // it.
    bool endedWithPar_ = false;
    const bool plainOnly_;
    QString plain_;
    int breaks_ = 0;
    bool lastParagraphEmpty_ = true;
};

// Appends text so that the result is pure ASCII. The order of the tests matters: tab has to be
// caught before the other control characters are dropped.
void escapeInto(QString& out, const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '"') {
            out += QStringLiteral("\\'22");
        } else if (u == '\t') {
            out += QStringLiteral("\\tab ");
        } else if (u == 0x2028) {
            out += QStringLiteral("\\line ");
        } else if (u == 0xFFFC) {
            continue; // objects are not kept
        } else if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else if (u < 0x20) {
            continue;
        } else if (Texts::fitsWindows1252(QString(c))) {
            // The cast to unsigned keeps bytes above 127 positive, so that "é" becomes \'e9.
            const auto byte = static_cast<unsigned char>(Texts::toWindows1252(QString(c))[0]);
            out += QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(u));
        }
    }
}

// The run's own family comes first, then the document's default font, then a fixed name, so the
// result is never empty.
QString familyOf(const QTextCharFormat& f, const QFont& fallback) {
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return fallback.family().isEmpty() ? QStringLiteral("MS Sans Serif") : fallback.family();
}

int halfPointsOf(const QTextCharFormat& f, const QFont& fallback) {
    double pt = f.fontPointSize();
    // A size that is not set is 0, and a font sized in pixels has a point size of -1; both move on
    // to the next choice.
    if (pt <= 0)
        pt = fallback.pointSizeF();
    return pt > 0 ? qRound(pt * 2) : kDefaultHalfPoints;
}

} // namespace

bool Rtf::isRtf(const QString& text) {
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

bool Rtf::toDocument(const QString& rtf, QTextDocument& doc) {
    doc.clear();
    if (!isRtf(rtf)) {
        // Qt takes "\n" as the paragraph break, so CR LF is folded first.
        doc.setPlainText(QString(rtf).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return true;
    }
    Parser p(rtf);
    // Damaged input still fills the document with what could be read; only the return value tells.
    const bool ok = p.parse();
    QTextCursor cur(&doc);
    bool first = true;
    for (const Paragraph& para : p.paragraphs()) {
        QTextBlockFormat bf;
        bf.setAlignment(para.align);
        // A cleared document already has one block. Inserting another for the first paragraph
        // would leave an empty line at the top.
        if (first)
            cur.setBlockFormat(bf);
        else
            cur.insertBlock(bf);
        first = false;
        for (const Run& run : para.runs) {
            QTextCharFormat cf;
            cf.setFontWeight(run.chars.bold ? QFont::Bold : QFont::Normal);
            cf.setFontItalic(run.chars.italic);
            cf.setFontUnderline(run.chars.underline);
            cf.setFontStrikeOut(run.chars.strike);
            const QString family = p.fontName(run.chars.font);
            if (!family.isEmpty())
                cf.setFontFamilies({family});
            cf.setFontPointSize(run.chars.halfPoints / 2.0);
            const QColor colour = p.colour(run.chars.colour);
            // Without a valid colour the foreground stays unset, so the text follows the default
            // colour, and fromDocument writes no \cf for it.
            if (colour.isValid())
                cf.setForeground(colour);
            cur.insertText(run.text, cf);
        }
    }
    return ok;
}

QString Rtf::fromDocument(const QTextDocument& doc) {
    const QFont base = doc.defaultFont();
    QStringList fonts;
    QList<QColor> colours;
    QString body;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // \par goes between blocks and not after the last one, which matches how the parser counts
        // paragraphs.
        if (block != doc.begin())
            body += QStringLiteral("\\par\r\n");
        // The parser carries alignment over a \par, so each block resets it first and left needs
        // no word of its own.
        body += QStringLiteral("\\pard");
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            body += QStringLiteral("\\qc");
        else if (a & Qt::AlignRight)
            body += QStringLiteral("\\qr");
        else if (a & Qt::AlignJustify)
            body += QStringLiteral("\\qj");
        bool runWritten = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            const QTextCharFormat f = frag.charFormat();
            const QString family = familyOf(f, base);
            // The position in this list is the font's \f number, so entries are only ever
            // appended.
            if (!fonts.contains(family))
                fonts << family;
            int colourIndex = 0;
            if (f.foreground().style() != Qt::NoBrush) {
                const QColor c = f.foreground().color();
                if (!colours.contains(c))
                    colours << c;
                // One is added because entry 0 of the table is left empty for the automatic
                // colour: the first colour found becomes \cf1.
                colourIndex = static_cast<int>(colours.indexOf(c)) + 1;
            }
            // Every run states its whole format, so no state leaks from one run to the next.
            body +=
                QStringLiteral("\\plain\\f%1\\fs%2").arg(fonts.indexOf(family)).arg(halfPointsOf(f, base));
            if (f.fontWeight() >= QFont::DemiBold)
                body += QStringLiteral("\\b");
            if (f.fontItalic())
                body += QStringLiteral("\\i");
            if (f.fontUnderline())
                body += QStringLiteral("\\ul");
            if (f.fontStrikeOut())
                body += QStringLiteral("\\strike");
            if (colourIndex > 0)
                body += QStringLiteral("\\cf%1").arg(colourIndex);
            // The blank ends the last control word. Without it the text "2" after "\fs17" would be
            // read as "\fs172".
            body += QLatin1Char(' ');
            escapeInto(body, frag.text());
            runWritten = true;
        }
        // An empty block states its font too, so the font table has at least one entry even for an
        // empty document.
        if (!runWritten) {
            const QString family = familyOf(block.charFormat(), base);
            if (!fonts.contains(family))
                fonts << family;
            body += QStringLiteral("\\plain\\f%1\\fs%2 ")
                        .arg(fonts.indexOf(family))
                        .arg(halfPointsOf(block.charFormat(), base));
        }
    }
    // Written after the body because only now are all fonts and colours known.
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
    for (int i = 0; i < fonts.size(); ++i) {
        out += QStringLiteral("{\\f%1\\fnil ").arg(i);
        // Font names are escaped like text, and the parser undoes that through the same path into
        // the font name.
        escapeInto(out, fonts[i]);
        out += QStringLiteral(";}");
    }
    out += QLatin1Char('}');
    if (!colours.isEmpty()) {
        // The lone ";" is the empty entry 0 that the colour numbers above count on.
        out += QStringLiteral("{\\colortbl ;");
        for (const QColor& c : colours)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        out += QLatin1Char('}');
    }
    out += QStringLiteral("\r\n") + body + QStringLiteral("\r\n}");
    return out;
}

QString Rtf::toPlainText(const QString& rtf) {
    if (!isRtf(rtf))
        return rtf;
    Parser p(rtf, Parser::Mode::PlainText);
    // The result is not looked at: damaged RTF gives the text that could be read.
    p.parse();
    return p.plainText();
}

QString Rtf::fromPlainText(const QString& text) {
    QTextDocument doc;
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    doc.setPlainText(t);
    // Going through a document leaves escaping, paragraphs and tables to fromDocument alone.
    return fromDocument(doc);
}

} // namespace plat::sys
