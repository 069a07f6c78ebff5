/*
 * Reads PDF files back for tests by matching patterns in their bytes, with no PDF library. pages()
 * loads the file, readObjects() cuts it into numbered objects with their streams unpacked, and
 * each kid of a page tree goes through readPage(). That method replays the page's drawing
 * operators from tokens() and turns glyph codes into text with the maps from unicodeMap(). texts()
 * builds on pages(), while pageCount() and rendered() go their own ways, the latter through an
 * outside renderer. Nothing is kept between calls, so each one reads the file anew.
 */
#include "tests/support/PdfFile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTransform>
#include <algorithm>
#include <gtest/gtest.h>

namespace suite::test {

namespace {

// One numbered object: dict is the raw text up to its stream or its end, and stream stays empty
// when the object has none.
struct PdfObject {
    QByteArray dict;
    QByteArray stream; // inflated
};

using Objects = QMap<int, PdfObject>;

// The object number a dictionary entry refers to: "/Contents 5 0 R" gives 5. Without such an entry
// it is -1, a number no object is stored under, so callers pass it straight to objects.value() and
// get an empty object.
int refIn(const QByteArray& dict, const char* key) {
    const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
    const auto m = re.match(QString::fromLatin1(dict));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QByteArray inflate(const QByteArray& raw) {
    // qUncompress wants the expected size in front; it grows its buffer when that is short.
    QByteArray sized(4, '\0');
    // The four bytes are read with the highest first: 00 01 00 00 announces 65536 bytes.
    sized[1] = 1;
    return qUncompress(sized + raw);
}

// Latin-1 turns each byte into exactly one character, so the offsets of a match in the text are
// also offsets into data. Another encoding would shift them after the first binary byte.
Objects readObjects(const QByteArray& data) {
    Objects objects;
    static const QRegularExpression start(QStringLiteral("(?:^|\\n)(\\d+) 0 obj\\b"));
    auto it = start.globalMatch(QString::fromLatin1(data));
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype from = m.capturedEnd();
        const qsizetype end = data.indexOf("endobj", from);
        if (end < 0)
            break;
        PdfObject o;
        // The search may run on into a later object, so a hit counts only when it lies before this
        // object's end.
        const qsizetype s = data.indexOf("stream", from);
        if (s >= 0 && s < end) {
            o.dict = data.mid(from, s - from);
            qsizetype body = s + 6;
            if (data.at(body) == '\r')
                ++body;
            ++body; // the end of line after "stream"
            // Searched backwards from the object's end, so the same word occurring earlier in the
            // binary data does not cut the stream short.
            const qsizetype e = data.lastIndexOf("endstream", end);
            QByteArray raw = data.mid(body, e - body);
            o.stream = o.dict.contains("/FlateDecode") ? inflate(raw) : raw;
        } else {
            o.dict = data.mid(from, end - from);
        }
        // A number that comes twice keeps its later object.
        objects.insert(m.captured(1).toInt(), o);
    }
    return objects;
}

// The character codes of a ToUnicode map (bfrange and bfchar of two-byte codes).
QMap<uint, QString> unicodeMap(const QByteArray& cmap) {
    QMap<uint, QString> map;
    const QString text = QString::fromLatin1(cmap);
    // Four hex digits make one UTF-16 unit, and a code may stand for several: "00660069" becomes
    // "fi".
    const auto unicode = [](const QString& hex) {
        QString out;
        for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
            out += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
        return out;
    };
    // A range with a list names a target for each code: <0003> <0004> [<0041> <0042>] maps 3 to A
    // and 4 to B. The list's length decides how many codes are set; the range's end is not read.
    static const QRegularExpression arrayRange(QStringLiteral("<(\\w+)>\\s*<(\\w+)>\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression hexItem(QStringLiteral("<(\\w+)>"));
    auto ranges = arrayRange.globalMatch(text);
    while (ranges.hasNext()) {
        const auto m = ranges.next();
        uint code = m.captured(1).toUInt(nullptr, 16);
        auto items = hexItem.globalMatch(m.captured(3));
        while (items.hasNext())
            map.insert(code++, unicode(items.next().captured(1)));
    }
    // A range with a single target counts upwards from it: <0003> <0005> <0041> maps 3, 4 and 5 to
    // A, B and C. The line anchors demand exactly three codes, so a code space line with two does
    // not match.
    static const QRegularExpression plainRange(QStringLiteral("^<(\\w+)>\\s*<(\\w+)>\\s*<(\\w+)>\\s*$"),
                                               QRegularExpression::MultilineOption);
    auto plain = plainRange.globalMatch(text);
    while (plain.hasNext()) {
        const auto m = plain.next();
        const uint first = m.captured(1).toUInt(nullptr, 16), last = m.captured(2).toUInt(nullptr, 16);
        const uint target = m.captured(3).toUInt(nullptr, 16);
        for (uint c = first; c <= last; ++c)
            map.insert(c, QString(QChar(char16_t(target + c - first))));
    }
    return map;
}

// A Name keeps its slash, a Hex loses its angle brackets, and Other is a string in parentheses
// with its escapes left as written.
struct Token {
    enum Kind { Number, Name, Hex, Operator, Other } kind;
    QByteArray text;
};

std::vector<Token> tokens(const QByteArray& s) {
    std::vector<Token> out;
    qsizetype i = 0;
    const auto isDelimiter = [](char c) { return QByteArray("()<>[]{}/%").contains(c) || isspace(uchar(c)); };
    while (i < s.size()) {
        const char c = s.at(i);
        if (isspace(uchar(c)) || c == '[' || c == ']') {
            // Array brackets vanish like blanks, so [<0001> -20 <0002>] TJ arrives as hex, number,
            // hex, operator.
            ++i;
        } else if (c == '%') {
            while (i < s.size() && s.at(i) != '\n')
                ++i;
        } else if (c == '<' && i + 1 < s.size() && s.at(i + 1) != '<') {
            const qsizetype e = s.indexOf('>', i);
            out.push_back({Token::Hex, s.mid(i + 1, e - i - 1)});
            i = e + 1;
        } else if (c == '(') {
            // Parentheses may nest inside a string, and a backslash takes the next character out
            // of the count: only the one that brings the depth back to 0 ends it.
            int depth = 0;
            qsizetype e = i;
            for (; e < s.size(); ++e) {
                if (s.at(e) == '\\')
                    ++e;
                else if (s.at(e) == '(')
                    ++depth;
                else if (s.at(e) == ')' && --depth == 0)
                    break;
            }
            out.push_back({Token::Other, s.mid(i + 1, e - i - 1)});
            i = e + 1;
        } else {
            // Starts one past the current character, because the slash of a name is itself a
            // delimiter and would otherwise end the word at once.
            qsizetype e = i + 1;
            while (e < s.size() && !isDelimiter(s.at(e)))
                ++e;
            if (c == '<' || c == '>')
                e = i + 2; // dictionary brackets
            const QByteArray word = s.mid(i, e - i);
            bool number = false;
            word.toDouble(&number);
            out.push_back({c == '/' ? Token::Name : number ? Token::Number : Token::Operator, word});
            i = e;
        }
    }
    return out;
}

// Replays one page. The paper size comes from the page's own MediaBox, in points of 20 twips: [0 0
// 595 842] gives 11900 x 16840.
PdfPage readPage(const Objects& objects, const PdfObject& page) {
    PdfPage out;
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
    const auto b = box.match(QString::fromLatin1(page.dict));
    const double heightPt = b.captured(4).toDouble() - b.captured(2).toDouble();
    out.size = QSizeF(b.captured(3).toDouble() - b.captured(1).toDouble(), heightPt) * 20.0;

    QMap<QByteArray, QMap<uint, QString>> fonts;
    const QByteArray resources = objects.value(refIn(page.dict, "Resources")).dict;
    static const QRegularExpression fontRef(QStringLiteral("/(\\w+)\\s+(\\d+)\\s+0\\s+R"));
    const qsizetype fontStart = resources.indexOf("/Font");
    if (fontStart >= 0) {
        const QByteArray fontDict =
            resources.mid(fontStart + 5, resources.indexOf(">>", fontStart) - fontStart);
        auto it = fontRef.globalMatch(QString::fromLatin1(fontDict));
        while (it.hasNext()) {
            const auto m = it.next();
            const PdfObject font = objects.value(m.captured(2).toInt());
            // A font without a ToUnicode map gets an empty one, and its codes then add no text.
            fonts.insert(m.captured(1).toLatin1(),
                         unicodeMap(objects.value(refIn(font.dict, "ToUnicode")).stream));
        }
    }

    // Device points from the bottom left into twips from the top left.
    const auto twips = [heightPt](QPointF p) { return QPointF(p.x() * 20.0, (heightPt - p.y()) * 20.0); };
    std::vector<QTransform> saved;
    // ctm places everything drawn; tm places text within it, and tlm is the start that Td moves on
    // from.
    QTransform ctm, tm, tlm;
    QByteArray font, name;
    std::vector<double> numbers;
    // Points into out.texts. A new text is added only while this is null, and it is pointed at the
    // new one at once, so growth of the vector cannot leave it dangling.
    PdfText* run = nullptr;
    for (const Token& t : tokens(objects.value(refIn(page.dict, "Contents")).stream)) {
        // Operands precede their operator: numbers gather here until an operator has used them and
        // they are cleared below.
        if (t.kind == Token::Number) {
            numbers.push_back(t.text.toDouble());
            continue;
        }
        const auto n = [&numbers](size_t i) { return i < numbers.size() ? numbers[i] : 0.0; };
        const QByteArray& op = t.text;
        if (t.kind == Token::Name) {
            name = op.mid(1);
            continue;
        }
        if (t.kind == Token::Hex) {
            QString text;
            const auto& map = fonts.value(font);
            for (qsizetype i = 0; i + 4 <= op.size(); i += 4) {
                const QString c = map.value(op.mid(i, 4).toUInt(nullptr, 16));
                text += c == QLatin1String("\t") ? QStringLiteral(" ") : c;
            }
            // The first hex string of a text object fixes the run's place; later ones only
            // lengthen its text, even after a move in between.
            if (!run) {
                out.texts.push_back({QString(), twips(tm.map(QPointF()) * ctm)});
                run = &out.texts.back();
            }
            run->text += text;
            continue;
        }
        if (op == "q") {
            saved.push_back(ctm);
        } else if (op == "Q" && !saved.empty()) {
            ctm = saved.back();
            saved.pop_back();
        } else if (op == "cm") {
            // The new matrix stands on the left, so it applies first. With a scale of 2 in force,
            // a move by 10 shifts the origin by 20; the other order would give 10.
            ctm = QTransform(n(0), n(1), n(2), n(3), n(4), n(5)) * ctm;
        } else if (op == "BT") {
            tm = tlm = QTransform();
            run = nullptr;
        } else if (op == "ET") {
            run = nullptr;
        } else if (op == "Tf") {
            font = name;
        } else if (op == "Tm") {
            tm = tlm = QTransform(n(0), n(1), n(2), n(3), n(4), n(5));
        } else if (op == "Td") {
            tm = tlm = QTransform::fromTranslate(n(0), n(1)) * tlm;
        } else if (op == "Do") {
            // A picture fills the unit square, so its top left is (0,1) and its bottom right (1,0)
            // before ctm. Normalizing keeps width and height positive when ctm mirrors it.
            out.pictures.push_back(
                QRectF(twips(QPointF(0, 1) * ctm), twips(QPointF(1, 0) * ctm)).normalized());
        }
        numbers.clear();
    }
    return out;
}

} // namespace

// A page without text still gives an empty string, so an index in the list is the page's index.
QStringList PdfFile::texts(const QString& path) {
    QStringList out;
    for (const PdfPage& page : pages(path)) {
        QString text;
        for (const PdfText& run : page.texts)
            text += run.text;
        out << text;
    }
    return out;
}

int PdfFile::pageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    if (!data.startsWith("%PDF"))
        return -1;
    // Each page object, not the page tree ("/Type /Pages").
    return int(QString::fromLatin1(data).count(QRegularExpression(QStringLiteral(R"(/Type\s*/Page(?!s))"))));
}

std::vector<PdfPage> PdfFile::pages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.readAll();
    if (!data.startsWith("%PDF"))
        return {};
    const Objects objects = readObjects(data);
    std::vector<PdfPage> out;
    static const QRegularExpression pageTree(QStringLiteral("/Type\\s*/Pages\\b"));
    static const QRegularExpression kid(QStringLiteral("(\\d+)\\s+0\\s+R"));
    for (const PdfObject& o : objects) {
        if (!pageTree.match(QString::fromLatin1(o.dict)).hasMatch())
            continue;
        const qsizetype kids = o.dict.indexOf("/Kids");
        // Cut at the closing bracket, so that references after the list, such as a parent's, are
        // not taken for pages. Each kid is read as a page, in list order, which needs a flat tree.
        const QByteArray list = o.dict.mid(kids, o.dict.indexOf(']', kids) - kids);
        auto it = kid.globalMatch(QString::fromLatin1(list));
        while (it.hasNext())
            out.push_back(readPage(objects, objects.value(it.next().captured(1).toInt())));
    }
    return out;
}

// The ASSERTs on the counts guard the indexing below; a failing one leaves this function only, and
// the calling test runs on.
void expectSamePages(const std::vector<PdfPage>& got, const std::vector<PdfPage>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t p = 0; p < got.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p + 1);
        const PdfPage& page = got[p];
        ASSERT_EQ(page.texts.size(), expected[p].texts.size());
        for (size_t i = 0; i < page.texts.size(); ++i) {
            const PdfText& t = page.texts[i];
            SCOPED_TRACE(t.text.toStdString());
            EXPECT_EQ(t.text, expected[p].texts[i].text);
            EXPECT_NEAR(t.at.x(), expected[p].texts[i].at.x(), 1);
            EXPECT_NEAR(t.at.y(), expected[p].texts[i].at.y(), 1);
            EXPECT_TRUE(QRectF(QPointF(), page.size).contains(t.at)) << t.at.x() << ", " << t.at.y();
        }
        ASSERT_EQ(page.pictures.size(), expected[p].pictures.size());
        for (size_t i = 0; i < page.pictures.size(); ++i) {
            EXPECT_NEAR(page.pictures[i].left(), expected[p].pictures[i].left(), 1);
            EXPECT_NEAR(page.pictures[i].top(), expected[p].pictures[i].top(), 1);
        }
    }
}

std::vector<QImage> PdfFile::rendered(const QString& path, int dpi) {
    QTemporaryDir dir;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi),
                                              QStringLiteral("-png"), path, dir.filePath("page")});
    // Also false when the renderer could not be started. The failure is recorded without ending
    // the test, so the caller must cope with an empty result.
    if (!render.waitForFinished(120000) || render.exitStatus() != QProcess::NormalExit ||
        render.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm " << path.toStdString() << ": "
                      << render.readAllStandardError().toStdString();
        return {};
    }
    std::vector<QImage> pages;
    // page-1.png, page-2.png, ... with as many digits as the last page needs: the name's
    // order is the page order once the lengths agree.
    QStringList names = QDir(dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files);
    // By plain text order page-10.png would come before page-9.png.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    // Loaded before the return, since the temporary folder goes with dir.
    for (const QString& name : names)
        pages.push_back(QImage(dir.filePath(name)));
    return pages;
}

int PdfFile::colouredDots(const QImage& page) {
    // Gives every pixel 32 bits, which reading a scan line as QRgb below relies on.
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    int coloured = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (qRed(line[x]) != qGreen(line[x]) || qGreen(line[x]) != qBlue(line[x]))
                ++coloured;
    }
    return coloured;
}

} // namespace suite::test
