#include "tests/velmora/mainwindow/MainWindowFixture.h"

#include "platform/forms/Line.h"
#include "platform/forms/Menu.h"
#include "tests/support/UserActions.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"
#include "velmora/entry/Form2.h"
#include "velmora/settings/AboutBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QScreen>
#include <QWidget>

namespace velmora::test {

using namespace plat::forms;
using suite::test::clickOn;
using suite::test::typeInto;
using suite::test::typeKey;

namespace {

// The address book as a user starts it: the default database with its first entry.
class WindowDetailsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(ProgramFolder::prepare(QString()));
        ProgramWindows windows;
        ASSERT_EQ(Main(windows), StartupResult::Running);
    }
    void TearDown() override {
        QDir::setCurrent(QDir::tempPath()); // the start made the working folder current
        MainWindowTest::TearDown();
    }
    bool shown(const char* name) {
        return ctl(QString::fromLatin1(name)).get(QStringLiteral("Visible")).toBool();
    }
    void click(const char* name) { clickOn(ctl(QString::fromLatin1(name))); }
    void menu(const char* name) { choose(hm().ctl<Menu>(QString::fromLatin1(name))); }
};

} // namespace

// No velmora.cfg yet: the type captions are empty until the user names the types; the
// numbers page keeps its designed captions.
TEST_F(WindowDetailsTest, AFirstStartLeavesTheTypesUnnamedAndNamesTheNumbersPageCaptions) {
    ASSERT_FALSE(QFile::exists(vm().WorkDir + QStringLiteral("/velmora.cfg")));
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(hm().Typenliste(i).caption(), QString());
        EXPECT_EQ(vm().TypeNames[i], QString());
        EXPECT_EQ(vm().Settings[21 + i], QString());
    }
    const char* numbers[] = {
        "E-Mail 1:", "E-Mail 2:", "Homepage:", "KFZ-Nr.:", "Zusatz 1:", "Zusatz 2:", "Zusatz 3:", "Info:"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ctl(QStringLiteral("beschreibungnum(%1)").arg(i)).get("Caption").toString(),
                  QString::fromLatin1(numbers[i]));
    // The first entry is of the first type: the filter button shows its (empty) name.
    click("Selector(0)");
    EXPECT_EQ(hm().InfoTipo.caption(), QString());

    // Naming starts from the empty names; the serial letters list what the user named.
    typeKey(hm(), Qt::Key_F12);
    ASSERT_TRUE(shown("Text2"));
    EXPECT_EQ(ctl("Text8").get("Text").toString(), QString());
    typeInto(ctl("Text2"), QStringLiteral("Kunde"));
    click("Command6");
    EXPECT_EQ(hm().Typenliste(0).caption(), QStringLiteral("Kunde"));
    const Control& types =
        *forms().byName(QStringLiteral("mala"))->control(QStringLiteral("ComboTypenliste"));
    EXPECT_EQ(types.get("List", 0).toString(), "Kunde");
}

// The window keeps its designed size on a first start, so it is laid out once: the entry
// boxes and the notes end left of the type column, not under it.
TEST_F(WindowDetailsTest, NoEntryBoxReachesUnderTheTypeColumn) {
    const QWidget* window = &hm();
    const auto leftOf = [window](const Control& c) { return c.widget()->mapTo(window, QPoint(0, 0)).x(); };
    const int column = leftOf(ctl("Panel3D1"));
    std::vector<const Control*> boxes{&hm().Bemerkung, &hm().Partido};
    for (int i = 0; i <= 22; ++i)
        boxes.push_back(&hm().feld(i));
    for (const Control* box : boxes)
        EXPECT_LE(leftOf(*box) + box->widget()->width(), column) << box->widget()->objectName().toStdString();
}

TEST_F(WindowDetailsTest, TheTypeNamingButtonsAppearOnlyWhileNaming) {
    EXPECT_FALSE(shown("Command2"));
    EXPECT_FALSE(shown("Command6"));
    menu("menutipo");
    ASSERT_TRUE(shown("Command2"));
    EXPECT_TRUE(shown("Command6"));
    EXPECT_EQ(ctl("Command2").get("Caption").toString(), "Abbrechen");
    EXPECT_EQ(ctl("Command6").get("Caption").toString(), "OK");
    click("Command2");
    EXPECT_FALSE(shown("Command2"));
    EXPECT_FALSE(shown("Command6"));
    EXPECT_FALSE(shown("Text2"));
}

TEST_F(WindowDetailsTest, TheMediaButtonsOfAnEntryWithoutMediaAppearOnlyInAnEdit) {
    for (const char* b : {"SSCommand4", "SSCommand6", "SSCommand8", "SSCommand9"})
        EXPECT_FALSE(shown(b)) << b;
    // Both cancel buttons keep their designed caption, whatever the mode.
    EXPECT_EQ(ctl("NeueAdresseAbbruch").get("Caption").toString(), "Cancel");
    EXPECT_EQ(ctl("AdresseAendernAbbruch").get("Caption").toString(), "Cancel");

    // The quick entry window comes up with the edit; the user closes it with OK.
    dialogs().onModal(QStringLiteral("Form2"), [](Form& f) { clickOn(static_cast<Form2&>(f).SSCommand1); });
    click("AdresseAendern");
    ASSERT_EQ(ctl("AdresseAendern").get("Caption").toString(), "OK");
    EXPECT_TRUE(shown("SSCommand4"));
    EXPECT_TRUE(shown("SSCommand6"));
    EXPECT_FALSE(shown("SSCommand8")); // nothing to remove
    EXPECT_FALSE(shown("SSCommand9"));
    EXPECT_EQ(ctl("AdresseAendernAbbruch").get("Caption").toString(), "Cancel");

    click("AdresseAendernAbbruch");
    EXPECT_FALSE(shown("SSCommand4"));
    EXPECT_FALSE(shown("SSCommand6"));
}

// While a note is typed, a new line shows the marks of Ä, Ö and Ü at once, as the whole
// box drawn anew shows them (after OK): "Arger mit Ol" was read while typing.
TEST_F(WindowDetailsTest, ANewLineOfANoteShowsTheMarksOfItsCapitalsWhileTyped) {
    dialogs().onModal(QStringLiteral("Form2"), [](Form& f) { clickOn(static_cast<Form2&>(f).SSCommand1); });
    click("AdresseAendern");
    ASSERT_EQ(ctl("AdresseAendern").get("Caption").toString(), "OK");
    auto& notes = hm().Bemerkung;
    QWidget* box = notes.widget();
    // A caret that stays, so both pictures show it alike.
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restore = qScopeGuard([flash] { QApplication::setCursorFlashTime(flash); });
    // What the screen shows of the box: the window's picture as its updates left it.
    const auto onScreen = [box] {
        QCoreApplication::processEvents();
        const QImage window = box->screen()->grabWindow(box->window()->winId()).toImage();
        return window.copy(QRect(box->mapTo(box->window(), QPoint(0, 0)), box->size()));
    };
    clickOn(notes);
    typeInto(notes, QStringLiteral("Notiz"));
    typeKey(notes, Qt::Key_Return);
    // Each key drawn before the next, as a user types.
    for (const QChar c : QStringLiteral("Ärger mit Öl über Übel")) {
        typeInto(notes, QString(c));
        QCoreApplication::processEvents();
    }
    const QImage typed = onScreen();
    // The whole box drawn anew, as after OK.
    box->update();
    for (QWidget* part : box->findChildren<QWidget*>())
        part->update();
    EXPECT_TRUE(typed == onScreen()) << "the typed line lacks what the box drawn anew shows";
}

TEST_F(WindowDetailsTest, TheAboutBoxIsModelessWithAStraightDivider) {
    menu("direitos");
    EXPECT_TRUE(dialogs().asked().empty()); // no modal loop was asked for
    AboutBox* box = forms().peek<AboutBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isShown());
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
    const Control& line = *box->control(QStringLiteral("Line1"));
    EXPECT_EQ(line.get("Y1"), line.get("Y2"));
    EXPECT_LT(line.get("X1").toDouble(), line.get("X2").toDouble());
}

} // namespace velmora::test
