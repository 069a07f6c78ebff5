/*
 * Drives the birthday window by keys, clicks and typed text, and checks which entries it lists, in
 * what order, and what it does to the main window. Each test starts from openBirthdays, on the six
 * entries of the letters fixture, and mostly compares entry numbers. The expected date texts need
 * the program's date to be 14 March 2026.
 */
#include "tests/velmora/letters/LettersFixture.h"

#include "platform/forms/ListBox.h"
#include "velmora/letters/malasp.h"

#include <QTest>

namespace velmora::test {
namespace {

using namespace plat::forms;

class BirthdayWindow : public LettersTest {
protected:
    // The entries must be open first, as F9 is typed in the main window. EXPECT is used because
    // ASSERT works only in a function that returns nothing.
    malasp& openBirthdays() {
        openLetters();
        typeKey(hm().Text1, Qt::Key_F9);
        malasp& w = birthdays();
        EXPECT_TRUE(w.isShown());
        return w;
    }
};

TEST_F(BirthdayWindow, OpensOnTheCurrentMonthInBirthdayOrder) {
    setConfigText("Text12", -1, "12");
    setConfigText("Text8", -1, "_");
    auto& w = openBirthdays();
    EXPECT_EQ(w.Combo1.text(), "März");
    EXPECT_EQ(w.Combo1.list(10), "Novenber");
    EXPECT_EQ(w.Text1.text(), "03");
    EXPECT_EQ(w.Text2.text(), "14");
    EXPECT_EQ(w.Text3.text(), "2026");
    EXPECT_EQ(w.Frame3D2.caption(), "Systemdatum: 03-14-2026 (Monat/Tag/Jahr) ");
    // 1.3.1960 is not in the ten-character form and never matches.
    EXPECT_EQ(numbers(w.Schnelleauswahlliste), (QList<qint64>{1, 5, 2}));
    EXPECT_EQ(w.Label3.caption(), "3");
    // The date's ten characters are filled to the 12 set above; the other two columns are 20 wide.
    EXPECT_EQ(w.Schnelleauswahlliste.list(0), "01.03.1960__\tAnna Meier__________\t ___________________");
    EXPECT_TRUE(w.Schnelleauswahlliste.list(2).endsWith(" <<< Firma fehlt >>>"));
    clickOn(w.AZCHECK);
    EXPECT_EQ(numbers(w.Schnelleauswahlliste), (QList<qint64>{2, 5, 1}));
}

TEST_F(BirthdayWindow, DayYearAndMonthBoxes) {
    auto& w = openBirthdays();
    w.Text3.setText({});
    typeInto(w.Text3, "1960");
    clickOn(w.Command6);
    // The year is searched alone: entry 6, born in February, is listed although the window opened
    // on March.
    EXPECT_EQ(numbers(w.Schnelleauswahlliste), (QList<qint64>{1, 6}));
    w.Text2.setText({});
    typeInto(w.Text2, "015");
    EXPECT_EQ(w.Text2.text(), "01"); // cut back at once
    clickOn(w.Command5);
    EXPECT_EQ(numbers(w.Schnelleauswahlliste), (QList<qint64>{1}));
    w.Text1.setText({});
    clickOn(w.Command2); // an empty month box lists every month
    EXPECT_EQ(w.Text1.text(), "??");
    // The order follows the date's text, day first, so 28.02. comes after 20.07. Entry 3 stays
    // out, as the pattern still asks for ten characters.
    EXPECT_EQ(numbers(w.Schnelleauswahlliste), (QList<qint64>{1, 5, 2, 4, 6}));
    // A quote typed into a box is no part of the criterion.
    w.Text2.setText(QStringLiteral("1'"));
    // Without the quote the pattern is 1 and eight wildcards, nine characters, which no
    // ten-character date matches.
    clickOn(w.Command5);
    EXPECT_EQ(w.Schnelleauswahlliste.listCount(), 0);
    EXPECT_TRUE(forms().errors().isEmpty());
    w.Combo1.setListIndex(6); // Juli
    EXPECT_EQ(w.Text1.text(), "07");
    EXPECT_EQ(numbers(w.Schnelleauswahlliste), (QList<qint64>{4}));
}

TEST_F(BirthdayWindow, AClickOutsideTheFilteredMainSetLeavesTheMainWindow) {
    auto& w = openBirthdays();
    clickRow(w.Schnelleauswahlliste, 1); // entry 5
    EXPECT_EQ(shown(), "5");
    EXPECT_EQ(w.Label4.caption(), "2");
    // The main set now holds type 2 only; entry 1 is not in it.
    clickOn(main("Selector(1)"));
    const QString before = shown();
    clickRow(w.Schnelleauswahlliste, 0);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(vm().AddressRs.value("Laufendenummer").toString(), before);
}

TEST_F(BirthdayWindow, EscHidesF5Closes) {
    auto& w = openBirthdays();
    typeKey(w.Schnelleauswahlliste, Qt::Key_Escape);
    EXPECT_FALSE(w.isShown());
    EXPECT_TRUE(forms().isLoaded<malasp>());
    typeKey(hm().Text1, Qt::Key_F9);
    // Esc left the window loaded, so F9 shows it again before F5 unloads it.
    typeKey(birthdays().Schnelleauswahlliste, Qt::Key_F5);
    forms().doEvents();
    EXPECT_FALSE(forms().isLoaded<malasp>());
    EXPECT_TRUE(hm().isShown());
}

} // namespace
} // namespace velmora::test
