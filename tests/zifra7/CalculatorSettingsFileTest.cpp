/*
 * Checks the calculator's settings file in both directions: what is written, byte for byte, and
 * how missing, short or spoilt content is read back. The fixture works on real files in the test's
 * program folder; put() and bytes() go round the class under test, so its reader and writer are
 * not judged only by each other.
 */
#include "zifra7/CalculatorSettingsFile.h"

#include "tests/support/TestBase.h"

#include <QFile>

namespace zifra7::test {
namespace {

class SettingsFile : public suite::test::TestBase {
protected:
    QString cfg() const { return programDir() + "/zifra7.cfg"; }
    void put(const QByteArray& bytes) {
        QFile f(cfg());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytes() {
        QFile f(cfg());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(SettingsFile, WritesFivePrintLines) {
    CalculatorSettings s;
    s.left = 2970;
    s.top = 3825;
    s.backColor = 128;
    s.foreColor = 0xFFFFFF;
    s.display = QStringLiteral("78.5");
    ASSERT_TRUE(CalculatorSettingsFile::write(CalculatorSettingsFile::path(), s));
    // A number has a space on both sides, while the display text stands bare; 0xFFFFFF comes out
    // as 16777215.
    EXPECT_EQ(bytes(), QByteArray(" 2970 \r\n 3825 \r\n 128 \r\n 16777215 \r\n78.5\r\n"));

    const CalculatorSettings back = CalculatorSettingsFile::read(cfg());
    EXPECT_EQ(back.left, 2970);
    EXPECT_EQ(back.top, 3825);
    EXPECT_EQ(back.backColor, 128);
    EXPECT_EQ(back.foreColor, 0xFFFFFF);
    EXPECT_EQ(back.display, "78.5");
}

TEST_F(SettingsFile, ReadsWhatItCanAndDefaultsTheRest) {
    // Items are taken by position and each falls back by itself: in the "empty colours" row the
    // two blank lines use up the colour places, so -5 still lands in the display. 1E+20 is too
    // large for a qint64 and gives the default colour.
    const struct {
        const char* name;
        QByteArray content; // empty: no file at all
        std::optional<double> left, top;
        qint64 back, fore;
        const char* display;
    } rows[] = {
        {"missing file", {}, std::nullopt, std::nullopt, 0, 0xFFFFFF, ""},
        {"short file", " 100 \r\n 200 \r\n", 100, 200, 0, 0xFFFFFF, ""},
        {"empty colours", " 100 \r\n 200 \r\n\r\n\r\n-5\r\n", 100, 200, 0, 0xFFFFFF, "-5"},
        {"commas separate items", "15,30,255,65280,3.5\r\n", 15, 30, 255, 65280, "3.5"},
        {"spoilt items", "abc\r\n 200 \r\nred\r\n1E+20\r\n7.\r\n", std::nullopt, 200, 0, 0xFFFFFF, "7."},
        {"system colour kept", " 0 \r\n 0 \r\n-2147483633 \r\n 0 \r\n0\r\n", 0, 0, -2147483633, 0, "0"},
        {"no line end at the end", " 1 \r\n 2 \r\n 3 \r\n 4 \r\n12", 1, 2, 3, 4, "12"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QFile::remove(cfg());
        if (!r.content.isEmpty())
            put(r.content);
        const CalculatorSettings s = CalculatorSettingsFile::read(cfg());
        EXPECT_EQ(s.left, r.left);
        EXPECT_EQ(s.top, r.top);
        EXPECT_EQ(s.backColor, r.back);
        EXPECT_EQ(s.foreColor, r.fore);
        EXPECT_EQ(s.display, r.display);
    }
}

TEST_F(SettingsFile, FoundWhateverTheCaseOfItsName) {
    QFile f(programDir() + "/ZIFRA7.CFG");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(" 45 \r\n 60 \r\n 0 \r\n 0 \r\n1\r\n");
    // Without the close the bytes could still sit in the buffer of f when the file is read.
    f.close();
    EXPECT_EQ(CalculatorSettingsFile::read(CalculatorSettingsFile::path()).left, 45);
}

} // namespace
} // namespace zifra7::test
