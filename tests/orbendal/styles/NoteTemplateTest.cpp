#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/core/PlannerSettingsFile.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/styles/HourTables.h"
#include "platform/db/Database.h"
#include "platform/forms/ScriptedDialogs.h"

namespace orbendal::test {

using namespace plat::forms;

namespace {

// RTF as another writer makes it: its own header, a quote and an umlaut in the text.
const QString kForeignRtf = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
    "\\viewkind4\\uc1\\pard\\lang1031\\f0\\fs20 Zahnarzt \\'e4 \"Termin\"\\b  14:00\\b0\\par\r\n}\r\n");

} // namespace

class NoteTemplateTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        makeRows({{"14.03.2026", "Heute", "1000000", ""}});
        giveTheDayANote(kForeignRtf);
        startPlanner();
        clickOn(hm().menubotao(1));
    }
    void giveTheDayANote(const QString& rtf) {
        auto db = plat::db::Database::open(work(QStringLiteral("Plenvo.mdb")));
        ASSERT_TRUE(db);
        auto rs = db->openRecordset(QStringLiteral("Plenvo"));
        ASSERT_TRUE(rs);
        ASSERT_TRUE(rs->edit());
        rs->setValue(QStringLiteral("Anotação"), rtf);
        ASSERT_TRUE(rs->update());
        db->close();
    }
    Styles& styles() { return forms().get<Styles>(); }
    void select(int start, int length) {
        styles().Bemerkung.setSelStart(start);
        styles().Bemerkung.setSelLength(length);
    }
};

// The right button on the template opens the font dialog preset from the selection and
// gives the selection the choice, strike-through included; a cancel changes nothing;
// without a selection it says so. A selection of two fonts opens without a name.
TEST_F(NoteTemplateTest, TheRightButtonFormatsTheSelection) {
    auto& b = styles().Bemerkung;
    clickOn(styles().Command19); // the light hour table: bold 8-point "MS Sans Serif"
    const QString plainBefore = b.text();

    select(3, 0);
    dialogs().answerMsgBox(vbOK, QStringLiteral("Selecione texto primeiro!"));
    clickOn(styles().Bemerkung, Qt::RightButton);
    EXPECT_EQ(dialogs().last().title, QStringLiteral("Config da Plenvo"));
    EXPECT_EQ(dialogs().last().buttons, vbExclamation);
    clickOn(styles().Bemerkung, Qt::LeftButton); // other buttons ask nothing

    select(0, 5);
    dialogs().answerCommon(CommonDialogKind::Font, [](CommonDialogState& f) {
        f.fontName = QStringLiteral("Liberation Serif");
        f.fontSize = 14;
        f.fontBold = false;
        f.fontItalic = true;
        f.fontStrikethru = true;
        f.color = 0x0000FF;
        return true;
    });
    clickOn(styles().Bemerkung, Qt::RightButton);
    const CommonDialogState preset = dialogs().last().state;
    EXPECT_EQ(preset.flags, 259);
    EXPECT_EQ(preset.fontName, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(preset.fontSize, 8);
    EXPECT_TRUE(preset.fontBold);
    EXPECT_FALSE(preset.fontStrikethru);
    EXPECT_EQ(preset.color, OleColor(0));

    struct Look {
        QString font;
        double size;
        bool bold, italic, strike;
        OleColor colour;
        bool operator==(const Look&) const = default;
    };
    auto look = [&](int start, int length) {
        select(start, length);
        return Look{b.selFontName(), b.selFontSize(),   b.selBold(),
                    b.selItalic(),   b.selStrikeThru(), b.selColor()};
    };
    const Look chosen{QStringLiteral("Liberation Serif"), 14, false, true, true, 0x0000FF};
    EXPECT_TRUE(look(0, 5) == chosen);
    EXPECT_TRUE((look(8, 5) == Look{QStringLiteral("MS Sans Serif"), 8, true, false, false, 0}))
        << "01:00 keeps its look";
    EXPECT_EQ(b.text(), plainBefore);
    EXPECT_NE(b.textRTF(), HourTables::LightHourTable());
    EXPECT_TRUE(b.textRTF().contains(QStringLiteral("\\strike")));

    select(0, 5);
    dialogs().cancelCommon(CommonDialogKind::Font);
    clickOn(styles().Bemerkung, Qt::RightButton);
    EXPECT_TRUE(look(0, 5) == chosen) << "a cancel changes nothing";

    select(0, 13);
    dialogs().cancelCommon(CommonDialogKind::Font);
    clickOn(styles().Bemerkung, Qt::RightButton);
    EXPECT_EQ(dialogs().last().state.fontName, QString());
}

// An untouched template gives back the RTF it was given, byte for byte, into the settings
// file and out again; once changed it is written anew, with the change.
TEST_F(NoteTemplateTest, AnUntouchedTemplateKeepsItsRtf) {
    auto& s = styles();
    const struct {
        Styles::Button* button;
        QString table;
    } cases[] = {{&s.Command19, HourTables::LightHourTable()}, {&s.Command5, HourTables::DarkHourTable()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->name().toStdString());
        clickOn(*c.button);
        EXPECT_EQ(s.Bemerkung.textRTF(), c.table);
        PlannerSettingsArray items;
        ASSERT_TRUE(PlannerSettingsFile::write(work(QStringLiteral("probe.cfg")), forms(), items).ok);
        ASSERT_TRUE(PlannerSettingsFile::read(work(QStringLiteral("probe.cfg")), items));
        EXPECT_EQ(items[49], c.table);
        s.Bemerkung.setTextRTF(QString());
        PlannerSettingsFile::apply(forms(), items);
        EXPECT_EQ(s.Bemerkung.textRTF(), c.table);
    }
    // A quote would end the settings item early: it is kept as its RTF escape.
    s.Bemerkung.setTextRTF(kForeignRtf);
    EXPECT_EQ(s.Bemerkung.textRTF(), kForeignRtf);
    PlannerSettingsArray items;
    ASSERT_TRUE(PlannerSettingsFile::write(work(QStringLiteral("probe.cfg")), forms(), items).ok);
    ASSERT_TRUE(PlannerSettingsFile::read(work(QStringLiteral("probe.cfg")), items));
    EXPECT_EQ(items[49], QString(kForeignRtf).replace(QStringLiteral("\""), QStringLiteral("\\'22")));

    typeKey(s.Bemerkung, Qt::Key_End);
    typeInto(s.Bemerkung, QStringLiteral("!"));
    EXPECT_NE(s.Bemerkung.textRTF(), kForeignRtf);
    EXPECT_TRUE(s.Bemerkung.text().contains(QStringLiteral("14:00!")));
    EXPECT_TRUE(s.Bemerkung.textRTF().contains(QStringLiteral("14:00!")));
}

// A day's note that was not edited is stored again exactly as it was read, even when the
// day itself is changed and saved; an edited note is stored with the edit.
TEST_F(NoteTemplateTest, AnUntouchedNoteIsStoredAgainByteForByte) {
    auto& w = hm();
    ASSERT_EQ(w.Bemerkung.textRTF(), kForeignRtf);
    clickOn(w.AdresseAendern);
    typeInto(hm().Feld(1), QStringLiteral(" neu"));
    clickOn(hm().AdresseAendern);
    EXPECT_TRUE(stored(QStringLiteral("14.03.2026"), QStringLiteral("Titulo")).contains("neu"));
    EXPECT_EQ(stored(QStringLiteral("14.03.2026"), QStringLiteral("Anotação")), kForeignRtf);

    clickOn(hm().AdresseAendern);
    typeKey(hm().Bemerkung, Qt::Key_End);
    typeInto(hm().Bemerkung, QStringLiteral("X"));
    clickOn(hm().AdresseAendern);
    const QString changed = stored(QStringLiteral("14.03.2026"), QStringLiteral("Anotação"));
    EXPECT_NE(changed, kForeignRtf);
    EXPECT_TRUE(changed.contains(QStringLiteral("14:00X")));
}

} // namespace orbendal::test
