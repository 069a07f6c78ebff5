#include "platform/print/DocumentPrint.h"
#include "platform/print/RecordingSurface.h"
#include "platform/system/Rtf.h"
#include "tests/support/TestBase.h"

#include <QTextDocument>

using namespace plat::print;

namespace {

class DocumentPrintTest : public suite::test::TestBase {};

// A note prints as text: each run in its own font and colour, each of its lines once and in
// order, the pages breaking between lines, never a line past the foot of a page.
TEST_F(DocumentPrintTest, RunsKeepTheirFormatAndPagesBreakBetweenLines) {
    QString rtf =
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs20 "
                       "Normal \\b fett\\b0  \\i kursiv\\i0  \\cf1 rot\\cf0  \\fs28 gro\\'df\\fs20\\par\r\n");
    for (int i = 1; i <= 150; ++i)
        rtf += QStringLiteral("Zeile %1\\par\r\n").arg(i);
    rtf += QLatin1Char('}');
    QTextDocument doc;
    ASSERT_TRUE(plat::sys::Rtf::toDocument(rtf, doc));
    RecordingSurface paper;
    ASSERT_TRUE(DocumentPrint::print(paper, doc));
    ASSERT_TRUE(paper.endDoc());
    ASSERT_EQ(paper.documents().size(), 1u);
    const auto& pages = paper.documents().front();
    ASSERT_GT(pages.size(), 1u) << "150 lines take more than a page";

    const auto first = pages.front().texts();
    const auto run = [&](const QString& text) {
        for (const Recorded& r : first)
            if (r.text.trimmed() == text)
                return r;
        ADD_FAILURE() << "no run " << text.toStdString();
        return Recorded();
    };
    EXPECT_FALSE(run(QStringLiteral("Normal")).font.bold);
    EXPECT_TRUE(run(QStringLiteral("fett")).font.bold);
    EXPECT_TRUE(run(QStringLiteral("kursiv")).font.italic);
    EXPECT_EQ(run(QStringLiteral("rot")).color, QColor(255, 0, 0));
    EXPECT_EQ(run(QStringLiteral("groß")).font.size, 14);
    EXPECT_EQ(run(QStringLiteral("Normal")).font.name, QStringLiteral("Arial"));
    EXPECT_LT(run(QStringLiteral("Normal")).from.x(), run(QStringLiteral("fett")).from.x());

    QStringList lines;
    for (const RecordedPage& page : pages)
        for (const Recorded& r : page.texts()) {
            if (r.text.startsWith(QStringLiteral("Zeile")))
                lines << r.text;
            EXPECT_LE(r.from.y(), 16838 - r.font.size * 24) << r.text.toStdString() << " below the page";
        }
    QStringList expected;
    for (int i = 1; i <= 150; ++i)
        expected << QStringLiteral("Zeile %1").arg(i);
    EXPECT_EQ(lines, expected);
}

// An empty note still prints its page, as a print of the empty box does.
TEST_F(DocumentPrintTest, AnEmptyDocumentPrintsAnEmptyPage) {
    QTextDocument doc;
    RecordingSurface paper;
    ASSERT_TRUE(DocumentPrint::print(paper, doc));
    ASSERT_TRUE(paper.endDoc());
    ASSERT_EQ(paper.documents().size(), 1u);
    EXPECT_EQ(paper.documents().front().size(), 1u);
}

} // namespace
