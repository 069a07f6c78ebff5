#include "tests/velmora/labels/LabelsFixture.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/ScrollBar.h"
#include "velmora/labels/LabelLayoutFile.h"
#include "velmora/labels/LabelRules.h"
#include "velmora/labels/etiquet.h"
#include "velmora/labels/form4.h"

#include <QFile>

namespace velmora::test {
namespace {

using namespace plat::forms;

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeLines(const QString& path, const QStringList& lines) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
}

class LayoutFile : public LabelsTest {
protected:
    void SetUp() override {
        LabelsTest::SetUp();
        openFixture(); // entries 1..123, entry 1 shown
        openLabels();
    }
    void save(const QString& path) {
        dialogs().answerSave(path);
        typeKey(at("Text1"), Qt::Key_F3);
    }
    void load(const QString& path, const QString& message = {}) {
        dialogs().answerOpen(path);
        if (!message.isEmpty())
            dialogs().answerMsgBox(vbOK, message);
        typeKey(at("Text1"), Qt::Key_F2);
    }
};

TEST_F(LayoutFile, TheInitialLayoutIsWrittenAsTheGoldenFile) {
    save(work("initial.ecf"));
    EXPECT_EQ(bytes(work("initial.ecf")), bytes(copyFixture("labels/initial.ecf", "golden.ecf")));
    EXPECT_EQ(dialogs().asked().back().state.filter, "Arquivos etiqueta (*.ecf)|*.ecf|");
}

TEST_F(LayoutFile, ALayoutComesBackAsItWasSaved) {
    set("Text1", "5.5");
    set("Text6", "1.25");
    set("Text8", "Courier");
    set("Quantidade", "3");
    set("colunas", "4");
    set("Text10", "Fon ");
    labels().ctl<CheckBox>("Check4").setValue(1);
    labels().ctl<CheckBox>("Check2").setValue(1);
    labels().ctl<Label>("bordercolor").setBackColor(RGB(200, 10, 20));
    labels().ctl<ComboBox>("Combo1", 0).setText("Vorname + Nachname");
    labels().ctl<ComboBox>("Combo1", 3).setText("PLZ + Stadt");
    labels().ctl<ScrollBar>("HScroll3").setValue(-250);
    labels().ctl<CheckBox>("Check7").setValue(1);
    showEntry(4);
    save(work("mine.ecf"));
    const LabelLayout saved = labels().layout();
    EXPECT_EQ(saved.text("Label38"), "4"); // the entry shown when saving

    // Another layout in between, then the file again.
    set("Text1", "2");
    set("Text8", "Arial");
    labels().ctl<CheckBox>("Check4").setValue(0);
    labels().ctl<ComboBox>("Combo1", 0).setText("Firma");
    labels().ctl<ScrollBar>("HScroll3").setValue(0);
    showEntry(1);
    load(work("mine.ecf"));
    EXPECT_EQ(labels().layout(), saved);
    EXPECT_EQ(labels().ctl<ScrollBar>("HScroll3").value(), -250);
    EXPECT_EQ(labels().ctl<CheckBox>("Check7").value(), 1); // not in the file
    EXPECT_EQ(shown(), "4");
    EXPECT_TRUE(sheet().isShown());

    QStringList lines = QString::fromLatin1(bytes(work("mine.ecf"))).split("\r\n");
    lines.removeLast();
    ASSERT_EQ(lines.size(), 45);
    EXPECT_EQ(lines[30], lines[19]);
    EXPECT_EQ(lines[36], lines[20]);
}

TEST_F(LayoutFile, TheLaterOfTwoPlacesWinsAndAShortFileLeavesTheRestEmpty) {
    QStringList lines = QString::fromLatin1(bytes(copyFixture("labels/initial.ecf"))).split("\r\n");
    lines.removeLast();
    lines[19] = "0";       // notes option ...
    lines[30] = "1";       // ... set by its second place
    lines[20] = "\"X\"";   // telephone prefix ...
    lines[36] = "\"Tel\""; // ... from its second place
    lines[39] = "\"12 \""; // entry 12, not 120 or 123
    writeLines(work("twice.ecf"), lines);
    load(work("twice.ecf"));
    EXPECT_EQ(labels().ctl<CheckBox>("Check5").value(), 1);
    EXPECT_EQ(text("Text10"), "Tel");
    EXPECT_EQ(shown(), "12");

    // Ten values only: texts empty, lengths "0", options off, colours black.
    labels().ctl<Label>("Campoforecolor").setBackColor(RGB(1, 2, 3));
    writeLines(work("short.ecf"), lines.mid(0, 10));
    load(work("short.ecf"), "Eintrag exsistiert nicht !");
    EXPECT_EQ(text("Text1"), "3");
    EXPECT_EQ(text("Quantidade"), "1"); // an empty count is one
    EXPECT_EQ(text("Text10"), "");
    EXPECT_EQ(labels().ctl<CheckBox>("Check5").value(), 0);
    EXPECT_EQ(labels().ctl<Label>("Campoforecolor").backColor(), 0);
    EXPECT_EQ(labels().ctl<ScrollBar>("HScroll1").value(), 1);
    EXPECT_EQ(shown(), "12"); // the entry stays
}

TEST_F(LayoutFile, DamagedFilesNeverStopTheWindow) {
    QFile f(work("garbage.ecf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\"abc,\r\n\xff\xfe\x00\x01\"\"\"99999999999999999999\r\n-7,,,\"", 42));
    f.close();
    load(work("garbage.ecf"), "Eintrag exsistiert nicht !");
    EXPECT_TRUE(labels().isShown());
    EXPECT_EQ(text("Text1"), "0"); // the empty width is cleaned to a number
}

// A count or a place no control can take is held to what its scroll bar goes to: a
// 20-digit row count once fitted the rows to the page one by one, for ever.
TEST_F(LayoutFile, ValuesBeyondTheirControlsAreHeldToThem) {
    save(work("mine.ecf"));
    QStringList lines = QString::fromLatin1(bytes(work("mine.ecf"))).split("\r\n");
    lines.removeLast();
    ASSERT_EQ(lines.size(), 45);
    const struct {
        int place;
        const char* value;
        const char* control;
        const char* held;
    } cases[] = {
        {12, "99999999999999999999", "Quantidade", "999"}, {15, "99999999999999999999", "HScroll2", "999"},
        {38, "-99999999999999999999", "paginas", "1"},     {23, "1E300", "InfoFontsize", "2048"},
        {44, "99999999999999999999", "Label33", "30000"},
    };
    for (const auto& c : cases)
        lines[c.place - 1] = QString::fromLatin1(c.value);
    lines[12] = "99999999999999999999"; // colunas: then fitted to the page
    writeLines(work("big.ecf"), lines);
    load(work("big.ecf"));
    EXPECT_TRUE(labels().isShown());
    const LabelLayout l = labels().layout();
    for (const auto& c : cases)
        EXPECT_EQ(l.text(c.control), QString::fromLatin1(c.held)) << c.control;
    const double rows = LabelRules::scan(text("colunas"));
    EXPECT_GE(rows, 1);
    EXPECT_LE(rows, 999);
}

TEST_F(LayoutFile, CancelOverwriteRefusedQuotesAndFailedSavesChangeNothing) {
    // A cancelled load changes nothing and shows the preview again.
    set("Text1", "4");
    dialogs().cancelCommon(CommonDialogKind::Open);
    typeKey(at("Text1"), Qt::Key_F2);
    EXPECT_EQ(text("Text1"), "4");
    EXPECT_TRUE(sheet().isShown());

    // An existing file is kept when the question is answered No (preselected).
    writeLines(work("old.ecf"), {"\"old\""});
    dialogs().answerSave(work("old.ecf")).answerMsgBox(vbNo, "Bestehende Datei überschreiben");
    typeKey(at("Text1"), Qt::Key_F3);
    EXPECT_EQ(dialogs().last().title, "Speichern unter");
    EXPECT_TRUE(dialogs().last().buttons & vbDefaultButton2);
    EXPECT_EQ(bytes(work("old.ecf")), "\"old\"\r\n");

    // A double quote is refused on typing; one set from elsewhere never breaks the file.
    retype("Text8", "A\"B");
    EXPECT_EQ(text("Text8"), "AB");
    set("Text15", "Cel \"mobil\"");
    save(work("quoted.ecf"));
    QStringList values;
    ASSERT_TRUE(LabelLayoutFile::read(work("quoted.ecf"), values));
    EXPECT_EQ(values.size(), 45);
    EXPECT_EQ(values[29], QString::fromUtf8("Cel \u201Dmobil\u201D"));
    EXPECT_EQ(values[30], "0");

    // A folder that does not exist: told, nothing written.
    dialogs().answerSave(work("missing/folder.ecf")).answerMsgBox(vbOK, "konnte nicht gespeichert werden");
    typeKey(at("Text1"), Qt::Key_F3);
    EXPECT_FALSE(QFile::exists(work("missing/folder.ecf")));
}

} // namespace
} // namespace velmora::test
