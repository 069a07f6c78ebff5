#include "tests/orbendal/core/PlannerFixture.h"
#include "tests/support/HeldElsewhere.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/search/Form6.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingSurface.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <algorithm>
#include <functional>
#include <memory>

namespace orbendal::test {

using namespace plat::forms;
using suite::test::HeldElsewhere;

namespace {

const QString kInUse = QStringLiteral("von einem anderen Programm benutzt");
const QString kGone = QStringLiteral("von einem anderen Programm gelöscht");
const QString kDeleteQuestion = QStringLiteral("Aktuellen Datensatz löschen ?");
const QString kPrintQuestion = QStringLiteral("Aktuelle Seite drucken ?");

} // namespace

// The planner started on eight days, 07.03.2026 to today, 14.03.2026, titled "Tag 7" to
// "Tag 14".
class ShownDayCommandsTest : public PlannerTest {
protected:
    void SetUp() override {
        PlannerTest::SetUp();
        QList<Day> days;
        for (int d = 7; d <= 14; ++d)
            days.append({QStringLiteral("%1.03.2026").arg(d, 2, 10, QLatin1Char('0')),
                         QStringLiteral("Tag %1").arg(d)});
        makeDays(days);
        ASSERT_EQ(start(), StartupResult::Running);
        forms().tickTimers();
        ASSERT_EQ(hm().Feld(13).text(), "14.03.2026");
    }
    void TearDown() override {
        plat::print::installPrinter(nullptr);
        QDir::setCurrent(QDir::tempPath()); // the start made the working folder current
        PlannerTest::TearDown();
    }
    QString file() const { return work(QStringLiteral("Plenvo.mdb")); }

    // The day shown is a day of the file as it holds it now; with `placed`, at its place
    // among the days of the file (all in date order) and the count right.
    void expectShownAsStored(bool placed) {
        const auto days = daysByNumber();
        const qint64 number = hm().Laufendenummer.caption().toLongLong();
        ASSERT_TRUE(days.contains(number))
            << "shown number " << number << " date " << hm().Feld(13).text().toStdString();
        EXPECT_EQ(hm().Feld(13).text(), days.value(number).at(0));
        EXPECT_EQ(hm().Feld(1).text(), days.value(number).at(1));
        if (placed) {
            const auto place = std::distance(days.begin(), days.find(number)) + 1;
            EXPECT_EQ(hm().Label5.caption(), QStringLiteral("Eintrag %1 von %2").arg(place).arg(days.size()));
        }
    }
    int told(const QString& what) {
        return int(std::ranges::count_if(dialogs().asked(), [&](const ScriptedDialogs::Question& q) {
            return q.kind == QLatin1String("MsgBox") && q.prompt.contains(what);
        }));
    }
    // The user's gesture, with the message `expected` answered should it come; afterwards
    // how often each message came.
    struct Said {
        int inUse = 0;
        int gone = 0;
        int asked = 0; // the delete question
        QString question;
    };
    Said act(const std::function<void()>& gesture, const QList<QString>& answered) {
        dialogs().clear();
        for (const QString& a : answered)
            dialogs().answerMsgBox(a == kDeleteQuestion || a == kPrintQuestion ? vbYes : vbOK, a);
        if (answered.contains(kPrintQuestion))
            dialogs().answerCommon(CommonDialogKind::Printer, [](auto&) { return true; });
        gesture();
        Said said{told(kInUse), told(kGone), told(kDeleteQuestion) + told(kPrintQuestion), {}};
        for (const auto& q : dialogs().asked())
            if (q.prompt.contains(kDeleteQuestion))
                said.question = q.prompt;
        dialogs().clear();
        return said;
    }

    // "Ändern", a new title, OK: only the day shown takes it.
    void editShownDay() {
        const auto before = daysByNumber();
        const qint64 number = hm().Laufendenummer.caption().toLongLong();
        const QString title = hm().Feld(1).text();
        clickOn(hm().AdresseAendern);
        ASSERT_TRUE(hm().editOpen());
        EXPECT_EQ(hm().Feld(1).text(), title);
        retype(hm().Feld(1), QStringLiteral("Neu"));
        clickOn(hm().AdresseAendern);
        ASSERT_FALSE(hm().editOpen());
        auto expected = before;
        expected[number][1] = QStringLiteral("Neu");
        EXPECT_EQ(daysByNumber(), expected);
    }
    // "Löschen", yes: the question names the day shown, and only it goes. `placed` as for
    // expectShownAsStored; `beforeGone`: the day before it, shown next, is one another
    // program deleted, said once.
    void deleteShownDay(bool placed = true, bool beforeGone = false) {
        const auto before = daysByNumber();
        const qint64 number = hm().Laufendenummer.caption().toLongLong();
        const QString date = hm().Feld(13).text(), title = hm().Feld(1).text();
        const Said said =
            act([&] { clickOn(hm().AdresseLoeschen); },
                beforeGone ? QList<QString>{kDeleteQuestion, kGone} : QList<QString>{kDeleteQuestion});
        EXPECT_EQ(said.asked, 1);
        EXPECT_EQ(said.gone, beforeGone ? 1 : 0);
        EXPECT_TRUE(said.question.contains(date)) << said.question.toStdString();
        EXPECT_TRUE(said.question.contains(QStringLiteral("Titel: ") + title)) << said.question.toStdString();
        auto expected = before;
        expected.remove(number);
        EXPECT_EQ(daysByNumber(), expected);
        expectShownAsStored(placed);
    }

    // The page window opened by the main window's print button, printing into a recorder.
    Form6& pageWindow() {
        if (!printer_) {
            auto surface = std::make_unique<plat::print::RecordingSurface>();
            printer_ = surface.get();
            plat::print::installPrinter(std::move(surface));
        }
        clickOn(hm().Druckbutton);
        return forms().get<Form6>();
    }
    // The texts of each page printed so far.
    QList<QStringList> printed() const {
        QList<QStringList> out;
        for (const auto& document : printer_->documents()) {
            QStringList texts;
            for (const auto& t : document.at(0).texts())
                texts << t.text;
            out << texts;
        }
        return out;
    }
    // "Drucken", yes, a printer: one more page, with the date and title of the day shown.
    void printShownDay() {
        auto& page = pageWindow();
        const auto before = printed().size();
        const QString date = hm().Feld(13).text(), title = hm().Feld(1).text();
        const Said said = act([&] { clickOn(page.Command3); }, {kPrintQuestion});
        EXPECT_EQ(said.asked, 1);
        ASSERT_EQ(printed().size(), before + 1);
        EXPECT_TRUE(printed().last().contains(date)) << printed().last().join('|').toStdString();
        EXPECT_TRUE(printed().last().contains(title)) << printed().last().join('|').toStdString();
    }
    plat::print::RecordingSurface* printer_ = nullptr;
};

// A step past the first or last day while another program holds the file, after it changed
// another day: the step cannot read the end day again, waits for it once, says so once and
// keeps the day shown with the set on it, so the step back, the file free again, goes to
// that day's neighbour.
TEST_F(ShownDayCommandsTest, AStepPastAnEndThatCannotReadKeepsTheSetOnTheDayShown) {
    const struct {
        const char* name;
        const char* end;  // the button to the end day
        const char* past; // the step past it
        const char* back; // the step back
        const char* shown;
        const char* then;
    } cases[] = {
        {"past the last", "Command3D15", "EinznachHinten", "EinzNachvorne", "14.03.2026", "13.03.2026"},
        {"past the first", "Command3D16", "EinzNachvorne", "EinznachHinten", "07.03.2026", "08.03.2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clickOn(*hm().control(QString::fromLatin1(c.end)));
        ASSERT_EQ(hm().Feld(13).text(), QString::fromLatin1(c.shown));
        const QString position = hm().Label5.caption();
        // The days read with the end day are no longer as the file holds them.
        elsewhere(QStringLiteral("UPDATE Plenvo SET Titulo = '%1' WHERE Datanacimento = '10.03.2026'")
                      .arg(QString::fromLatin1(c.name)));
        {
            HeldElsewhere other(file(), HeldElsewhere::How::Writing);
            ASSERT_TRUE(other.holds()) << other.said().toStdString();
            qint64 stall = 0;
            const Said said = act(
                [&] {
                    stall =
                        suite::test::stallOf([&] { clickOn(*hm().control(QString::fromLatin1(c.past))); });
                },
                {kInUse});
            EXPECT_EQ(said.inUse, 1) << "the window said nothing";
            EXPECT_LT(stall, suite::test::kLongestStallMs)
                << "the step waited for the other program more than once";
            EXPECT_EQ(hm().Feld(13).text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(hm().Label5.caption(), position);
        }
        const Said said = act([&] { clickOn(*hm().control(QString::fromLatin1(c.back))); }, {});
        EXPECT_EQ(said.inUse + said.gone, 0);
        EXPECT_EQ(hm().Feld(13).text(), QString::fromLatin1(c.then))
            << "the step back did not start from the day shown";
        expectShownAsStored(true);
    }
}

namespace {

enum class Command { Edit, Delete, Print };

struct Way {
    const char* name;
    const char* from;  // the button that shows the day the way starts from
    const char* start; // that day
    const char* by;    // the way's last gesture
    const char* aims;  // the day it goes to
    const char* after; // where it lands when another program deleted that day: the day now at its place
};

// clang-format off
const Way kWays[] = {
    {"first",    "Command3D15", "14.03.2026", "Command3D16",    "07.03.2026", "08.03.2026"},
    {"last",     "Command3D16", "07.03.2026", "Command3D15",    "14.03.2026", "13.03.2026"},
    {"next",     "Command3D16", "07.03.2026", "EinznachHinten", "08.03.2026", "09.03.2026"},
    {"previous", "Command3D15", "14.03.2026", "EinzNachvorne",  "13.03.2026", "14.03.2026"},
    {"today",    "Command3D16", "07.03.2026", "Command2",       "14.03.2026", "13.03.2026"},
};
// clang-format on

// What another program does just before the way's last gesture.
enum class Other { Holds, ChangesTheDayAimedAt, DeletesTheDayAimedAt, DeletesTheDayShown };

struct WayCase {
    Way way;
    Other other;
    Command command;
};

std::string nameOf(const WayCase& c) {
    static const char* others[] = {"Holds", "ChangesAimed", "DeletesAimed", "DeletesShown"};
    return std::string(c.way.name) + "_" + others[int(c.other)] +
           (c.command == Command::Edit ? "_Edit" : "_Delete");
}

std::vector<WayCase> wayCases() {
    std::vector<WayCase> out;
    for (const Way& w : kWays)
        for (Other o : {Other::Holds, Other::ChangesTheDayAimedAt, Other::DeletesTheDayAimedAt,
                        Other::DeletesTheDayShown})
            for (Command c : {Command::Edit, Command::Delete})
                out.push_back({w, o, c});
    return out;
}

} // namespace

class ShownDayAfterAWay : public ShownDayCommandsTest, public ::testing::WithParamInterface<WayCase> {};

// A way to a day while another program holds the file, changes or deletes the day aimed at,
// or deletes the day shown: the window shows a day as the file holds it now (a day gone is
// told once, and the day now at its place is shown), and "Ändern" with OK or "Löschen"
// changes that day and no other.
TEST_P(ShownDayAfterAWay, ShowsADayAsTheFileHoldsItAndCommandsActOnIt) {
    const WayCase& c = GetParam();
    clickOn(*hm().control(QString::fromLatin1(c.way.from)));
    forms().tickTimers(); // the clock's tick puts the today button in line with the day
    ASSERT_EQ(hm().Feld(13).text(), QString::fromLatin1(c.way.start));
    const QString aims = QString::fromLatin1(c.way.aims);
    auto& by = *hm().control(QString::fromLatin1(c.way.by));
    ASSERT_TRUE(by.enabled());
    switch (c.other) {
    case Other::Holds: {
        HeldElsewhere other(file(), HeldElsewhere::How::Writing);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        const Said said = act([&] { clickOn(by); }, {kInUse});
        // A neighbour read with the day shown while the file was unchanged may be shown.
        if (hm().Feld(13).text() == aims) {
            EXPECT_EQ(said.inUse, 0);
        } else {
            EXPECT_EQ(said.inUse, 1) << "the window said nothing";
            EXPECT_EQ(hm().Feld(13).text(), QString::fromLatin1(c.way.start));
        }
        break;
    }
    case Other::ChangesTheDayAimedAt: {
        elsewhere(
            QStringLiteral("UPDATE Plenvo SET Titulo = 'Anderswo' WHERE Datanacimento = '%1'").arg(aims));
        const Said said = act([&] { clickOn(by); }, {});
        EXPECT_EQ(said.inUse + said.gone, 0);
        EXPECT_EQ(hm().Feld(13).text(), aims);
        EXPECT_EQ(hm().Feld(1).text(), "Anderswo");
        break;
    }
    case Other::DeletesTheDayAimedAt: {
        elsewhere(QStringLiteral("DELETE FROM Plenvo WHERE Datanacimento = '%1'").arg(aims));
        const Said said = act([&] { clickOn(by); }, {kGone});
        EXPECT_EQ(said.gone, 1) << "the window did not say the day was gone";
        EXPECT_EQ(hm().Feld(13).text(), QString::fromLatin1(c.way.after));
        break;
    }
    case Other::DeletesTheDayShown: {
        elsewhere(QStringLiteral("DELETE FROM Plenvo WHERE Datanacimento = '%1'").arg(c.way.start));
        act([&] { clickOn(by); }, {});
        EXPECT_EQ(hm().Feld(13).text(), aims);
        break;
    }
    }
    // The way to a day another program deleted read the days again: the count is right. A
    // way that did not meet the day deleted elsewhere still counts it.
    const bool placed = c.other != Other::DeletesTheDayShown;
    expectShownAsStored(placed);
    EXPECT_TRUE(hm().AdresseAendern.enabled());
    EXPECT_TRUE(hm().AdresseLoeschen.enabled());
    if (c.command == Command::Edit) {
        editShownDay();
    } else {
        // The delete shows the day before the one it deletes: the day another program deleted
        // when the way went to its successor.
        const auto day = [](const char* date) {
            return QDate::fromString(QString::fromLatin1(date), "dd.MM.yyyy");
        };
        deleteShownDay(placed, !placed && day(c.way.aims).addDays(-1) == day(c.way.start));
    }
}

INSTANTIATE_TEST_SUITE_P(ShownDayCommandsTest, ShownDayAfterAWay, ::testing::ValuesIn(wayCases()),
                         [](const auto& info) { return nameOf(info.param); });

namespace {

// What another program does just before the command's gesture, to the day shown.
enum class AtCommand { Holds, ChangesIt, DeletesIt };

struct CommandCase {
    const char* name;
    AtCommand other;
    Command command;
};

// clang-format off
const CommandCase kCommandCases[] = {
    {"HoldsAtEdit",     AtCommand::Holds,     Command::Edit},
    {"HoldsAtDelete",   AtCommand::Holds,     Command::Delete},
    {"ChangesAtEdit",   AtCommand::ChangesIt, Command::Edit},
    {"ChangesAtDelete", AtCommand::ChangesIt, Command::Delete},
    {"DeletesAtEdit",   AtCommand::DeletesIt, Command::Edit},
    {"DeletesAtDelete", AtCommand::DeletesIt, Command::Delete},
    {"HoldsAtPrint",    AtCommand::Holds,     Command::Print},
    {"ChangesAtPrint",  AtCommand::ChangesIt, Command::Print},
    {"DeletesAtPrint",  AtCommand::DeletesIt, Command::Print},
};
// clang-format on

} // namespace

class ShownDayAtACommand : public ShownDayCommandsTest, public ::testing::WithParamInterface<CommandCase> {};

// "Ändern", "Löschen" and the page print go back to the day shown and read it as the file
// holds it now, before they ask or act: held, they say so and change or print nothing;
// changed, they show, name and print its values now; deleted, they say so once, show the day
// now at its place and act on nothing.
TEST_P(ShownDayAtACommand, ReadsTheDayShownAsTheFileHoldsItNow) {
    const CommandCase& c = GetParam();
    clickOn(hm().EinzNachvorne);
    clickOn(hm().EinzNachvorne);
    ASSERT_EQ(hm().Feld(13).text(), "12.03.2026");
    const bool prints = c.command == Command::Print;
    plat::forms::Control& command = prints                       ? pageWindow().Command3
                                    : c.command == Command::Edit ? hm().AdresseAendern
                                                                 : hm().AdresseLoeschen;
    // The print's question and printer are answered: a print of a day not read now shows.
    const auto answered = [&](QList<QString> messages) {
        if (prints)
            messages << kPrintQuestion;
        return messages;
    };
    switch (c.other) {
    case AtCommand::Holds: {
        // The print only reads: with the file unchanged since the day was shown, the day as
        // read then is the day as the file holds it. Another day changed, it must read the file.
        if (prints)
            elsewhere(
                QStringLiteral("UPDATE Plenvo SET Titulo = 'Anderswo' WHERE Datanacimento = '10.03.2026'"));
        const auto before = daysByNumber();
        {
            HeldElsewhere other(file(), HeldElsewhere::How::Writing);
            ASSERT_TRUE(other.holds()) << other.said().toStdString();
            // The day is read from the file, never from rows read before the other program
            // took it: every command says the file is in use before it asks anything.
            const Said said = act([&] { clickOn(command); }, answered({kInUse}));
            EXPECT_EQ(said.inUse, 1) << "the window said nothing";
            EXPECT_EQ(said.asked, 0) << "asked about a day it could not read";
            EXPECT_FALSE(hm().editOpen());
            EXPECT_EQ(hm().Feld(13).text(), "12.03.2026");
        }
        EXPECT_EQ(daysByNumber(), before);
        if (prints) {
            EXPECT_TRUE(printed().empty()) << "printed a day it could not read";
        }
        break;
    }
    case AtCommand::ChangesIt:
        elsewhere(QStringLiteral("UPDATE Plenvo SET Titulo = 'Anderswo' WHERE Datanacimento = '12.03.2026'"));
        if (c.command == Command::Edit) {
            clickOn(command);
            ASSERT_TRUE(hm().editOpen());
            EXPECT_EQ(hm().Feld(1).text(), "Anderswo");
            clickOn(hm().AdresseAendernAbbruch);
            ASSERT_FALSE(hm().editOpen());
            editShownDay();
        } else if (prints) {
            const Said said = act([&] { clickOn(command); }, answered({}));
            EXPECT_EQ(said.inUse + said.gone, 0);
            ASSERT_EQ(printed().size(), 1);
            EXPECT_TRUE(printed().front().contains("Anderswo")) << printed().front().join('|').toStdString();
            EXPECT_EQ(hm().Feld(1).text(), "Anderswo");
        } else {
            auto expected = daysByNumber();
            const qint64 number = hm().Laufendenummer.caption().toLongLong();
            const Said said = act([&] { clickOn(command); }, {kDeleteQuestion});
            EXPECT_TRUE(said.question.contains(QStringLiteral("Titel: Anderswo")))
                << said.question.toStdString();
            expected.remove(number);
            EXPECT_EQ(daysByNumber(), expected);
            expectShownAsStored(true);
        }
        break;
    case AtCommand::DeletesIt: {
        elsewhere(QStringLiteral("DELETE FROM Plenvo WHERE Datanacimento = '12.03.2026'"));
        const auto before = daysByNumber();
        const Said said = act([&] { clickOn(command); }, answered({kGone}));
        EXPECT_EQ(said.gone, 1) << "the window did not say the day was gone";
        EXPECT_EQ(said.asked, 0);
        EXPECT_FALSE(hm().editOpen());
        EXPECT_EQ(daysByNumber(), before);
        EXPECT_EQ(hm().Feld(13).text(), "13.03.2026") << "the day now at its place";
        expectShownAsStored(true);
        // The next command acts on the day now shown.
        if (c.command == Command::Edit) {
            editShownDay();
        } else if (prints) {
            EXPECT_TRUE(printed().empty()) << "printed a day another program deleted";
            printShownDay();
        } else {
            deleteShownDay();
        }
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(ShownDayCommandsTest, ShownDayAtACommand, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace orbendal::test
