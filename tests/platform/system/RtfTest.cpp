/*
 * Sends rich text through the Rtf converter and compares what comes back. A document is built run
 * by run, written with Rtf::fromDocument and read into a second one; both are then flattened into
 * runs per paragraph and compared as values. Hand-written RTF strings cover what a round trip does
 * not reach: another writer's header, and groups that do not balance.
 */
#include "platform/system/Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

using namespace plat::sys;

namespace {

// The defaulted comparison is exact for each member, size included, so 10.5 points must come back
// as the same double.
struct Span {
    QString text;
    bool bold, italic, underline, strike;
    QString family;
    double size;
    QColor colour;
    bool operator==(const Span&) const = default;
};

// Every run of every paragraph with the properties the notes keep.
QList<QList<Span>> spans(const QTextDocument& doc) {
    QList<QList<Span>> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QList<Span> para;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList fam = f.fontFamilies().toStringList();
            // The family is the first in the list, or empty without one. A run without a brush
            // gets an invalid colour, which keeps it apart from black set explicitly.
            para.append({it.fragment().text(), f.fontWeight() >= QFont::DemiBold, f.fontItalic(),
                         f.fontUnderline(), f.fontStrikeOut(), fam.value(0), f.fontPointSize(),
                         f.foreground().style() == Qt::NoBrush ? QColor() : f.foreground().color()});
        }
        // An empty paragraph has no fragments and stays as an empty list, so a lost blank line
        // makes the comparison fail.
        out.append(para);
    }
    return out;
}

void insert(QTextCursor& c, const QString& text, bool bold, bool italic, bool underline, bool strike,
            const QString& family, double size, QColor colour = {}) {
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    f.setFontUnderline(underline);
    f.setFontStrikeOut(strike);
    f.setFontFamilies({family});
    f.setFontPointSize(size);
    if (colour.isValid())
        f.setForeground(colour);
    c.insertText(text, f);
}

} // namespace

TEST(RtfTest, FormattedDocumentSurvivesARoundTrip) {
    QTextDocument doc;
    QTextCursor c(&doc);
    insert(c, "Fett ", true, false, false, false, "Arial", 12);
    insert(c, "kursiv", false, true, false, false, "Times New Roman", 10.5, QColor(255, 0, 0));
    c.insertBlock();
    // Braces and the backslash are RTF syntax, so these two runs survive only if the writer
    // escapes them.
    insert(c, "unter{strichen}", false, false, true, false, "Arial", 8.5);
    insert(c, " durch\\", false, false, false, true, "Courier New", 9, QColor(0, 128, 255));
    c.insertBlock(); // an empty paragraph in between
    c.insertBlock();
    insert(c, "Grüße \"Zitat\" 100 € \u65E5\u672C\tTab", false, false, false, false, "Arial", 8.5);
    // The cursor still stands in the last paragraph, so only that one is centred.
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);

    const QString rtf = Rtf::fromDocument(doc);
    // Pure ASCII without a plain double quote, so it survives a sequential file.
    for (QChar ch : rtf)
        ASSERT_LT(ch.unicode(), 128);
    EXPECT_FALSE(rtf.contains('"'));
    // Windows-1252 characters appear as hex bytes (ü is fc, € is 80), others as a decimal code
    // with a fallback character: U+65E5 is 26085, followed by "?".
    EXPECT_TRUE(rtf.contains("\\'22Zitat\\'22"));
    EXPECT_TRUE(rtf.contains("Gr\\'fc\\'dfe"));
    EXPECT_TRUE(rtf.contains("\\'80"));
    EXPECT_TRUE(rtf.contains("\\u26085?"));

    QTextDocument back;
    ASSERT_TRUE(Rtf::toDocument(rtf, back));
    EXPECT_EQ(spans(back), spans(doc));
    EXPECT_EQ(back.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(Rtf::toPlainText(rtf),
              "Fett kursiv\r\nunter{strichen} durch\\\r\n\r\nGrüße \"Zitat\" 100 € \u65E5\u672C\tTab");
}

TEST(RtfTest, EmptyAndPlainDocumentsAreValid) {
    QTextDocument empty;
    const QString rtf = Rtf::fromDocument(empty);
    EXPECT_TRUE(Rtf::isRtf(rtf));
    EXPECT_TRUE(rtf.endsWith('}'));
    EXPECT_EQ(rtf.count('{'), rtf.count('}'));
    QTextDocument back;
    EXPECT_TRUE(Rtf::toDocument(rtf, back));
    EXPECT_TRUE(back.isEmpty());
    EXPECT_EQ(Rtf::toPlainText(rtf), "");

    const QString plain = Rtf::fromPlainText("Zeile 1\r\nZeile 2");
    EXPECT_EQ(Rtf::toPlainText(plain), "Zeile 1\r\nZeile 2");
    // Text that is no RTF at all is taken as it stands.
    EXPECT_EQ(Rtf::toPlainText("nur Text"), "nur Text");
    ASSERT_TRUE(Rtf::toDocument("a\r\nb", back));
    EXPECT_EQ(back.toPlainText(), "a\nb");
}

TEST(RtfTest, ReadsRtfOfTheOldBox) {
    const QString old =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
        "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
        "{\\*\\generator Riched20 5.0;}\\viewkind4\\uc1\\pard\\f0\\fs17 Herr \\b M\\'fcller\\b0 ,\\par\r\n"
        "\\cf1\\f1\\fs24\\ul Stra\\u223?e\\ulnone\\cf0  \\{1\\}\\tab x\\line y\\par\r\n}";
    EXPECT_EQ(Rtf::toPlainText(old), "Herr Müller,\r\nStraße {1}\tx\r\ny");

    QTextDocument doc;
    ASSERT_TRUE(Rtf::toDocument(old, doc));
    const auto s = spans(doc);
    ASSERT_EQ(s.size(), 2);
    ASSERT_EQ(s[0].size(), 3);
    EXPECT_EQ(s[0][1].text, "Müller");
    EXPECT_TRUE(s[0][1].bold);
    EXPECT_EQ(s[0][1].family, "MS Sans Serif");
    EXPECT_DOUBLE_EQ(s[0][1].size, 8.5);
    EXPECT_EQ(s[1][0].text, "Straße");
    EXPECT_TRUE(s[1][0].underline);
    EXPECT_EQ(s[1][0].colour, QColor(0, 0, 255));
    EXPECT_EQ(s[1][0].family, "Times New Roman");
    EXPECT_DOUBLE_EQ(s[1][0].size, 12);
}

TEST(RtfTest, DamagedRtfIsReportedButReadAsFarAsPossible) {
    QTextDocument doc;
    // Two groups stay open: the result is false, yet the text read so far is in the document.
    EXPECT_FALSE(Rtf::toDocument("{\\rtf1\\ansi {\\b halb", doc));
    EXPECT_EQ(doc.toPlainText(), "halb");
    EXPECT_FALSE(Rtf::toDocument("{\\rtf1 x}}", doc));
    // A line break and a NUL after the final brace are tolerated, unlike the surplus brace above.
    EXPECT_TRUE(Rtf::toDocument(QString("{\\rtf1 x}\r\n") + QChar(0), doc));
    EXPECT_EQ(doc.toPlainText(), "x");
}
