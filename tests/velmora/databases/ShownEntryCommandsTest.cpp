/*
 * Drives the address window while another program changes, deletes or locks entries of the same
 * file, and checks that a command acts on the entry shown as the file holds it at that moment.
 * Each test starts on entry 3 of five and keeps a model, a map from entry number to four columns,
 * which is altered wherever the other program or a command alters the file. Answers to expected
 * messages are queued before the gesture, so pending() at 0 shows that they came. At the end a
 * plain SQLite read of the file must equal the model.
 */
#include "tests/velmora/databases/DatabasesFixture.h"

#include "tests/support/HeldElsewhere.h"
#include "tests/support/OtherProgram.h"
#include "velmora/core/Velmora.h"
#include "velmora/phone/DIALER.h"

#include <QFile>
#include <algorithm>
#include <map>
#include <optional>
#include <sqlite3.h>

namespace velmora::test {

using namespace plat::forms;
using suite::test::HeldElsewhere;

namespace {

// What a plain read of the file gives of an entry: last name, first name, town, Campo1.
using Entry = std::array<QString, 4>;
using Entries = std::map<int, Entry>;
const char* const kColumns[] = {"Nachname", "Vorname", "Stadt", "Campo1"};

// Uses its own read-only connection, so it returns what is stored and not what the program
// remembers. If the statement cannot be prepared, st stays null and the map is empty, which the
// check for five entries at the start would reveal. A NULL column gives a null QString, which Qt
// treats as equal to the empty text of a box or the model.
Entries plainRead(const QString& path) {
    Entries out;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT Laufendenummer, Nachname, Vorname, Stadt, Campo1 FROM Adressenstamm", -1,
                       &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        Entry e;
        for (int i = 0; i < 4; ++i)
            e[size_t(i)] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i + 1)));
        out[sqlite3_column_int(st, 0)] = e;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// The last gesture of a way to an entry, from entry 3 (entry 2 shown before it).
enum class Way { Next, First, Last, Dataold, EditCancel, NewCancel };
// What another program does just before that gesture.
enum class Other { Holds, ChangesAimed, DeletesAimed, DeletesShown, ChangesOthers };
// The command on the current entry after it.
enum class Command { Edit, Delete, CopyEntry, CopyToDatabase, Dial };

struct Case {
    Way way;
    Other other;
    Command command;
};

// The name functions index their arrays by enum value, so a new enumerator needs its text at the
// same position. The texts are joined into test names such as NextHoldsEdit, where googletest
// accepts just letters, digits and underscores.
const char* name(Way w) {
    static const char* const n[] = {"Next", "First", "Last", "Dataold", "EditCancel", "NewCancel"};
    return n[int(w)];
}
const char* name(Other o) {
    static const char* const n[] = {"Holds", "ChangesAimed", "DeletesAimed", "DeletesShown", "ChangesOthers"};
    return n[int(o)];
}
const char* name(Command c) {
    static const char* const n[] = {"Edit", "Delete", "CopyEntry", "CopyToDatabase", "Dial"};
    return n[int(c)];
}

// Two steps on from entry 1, with entries on both sides, so that next, back, first and last lead
// to four different entries.
constexpr int kShownFirst = 3;

// The number the gesture would show if nobody interfered. Dataold returns to the entry shown
// before, which is 2 because the start went 1, 2, 3.
int aimedAt(Way w) {
    switch (w) {
    case Way::Next:
        return 4;
    case Way::First:
        return 1;
    case Way::Last:
        return 5;
    case Way::Dataold:
        return 2;
    default:
        return kShownFirst; // a way back to the entry shown
    }
}

class CommandsTest : public DatabasesTest {
protected:
    QString file() const { return work(QStringLiteral("velmora.mdb")); }
    // Counts over everything asked so far in the test, so a message that came twice gives 2.
    int messagesWith(const char* text) {
        return int(std::ranges::count_if(dialogs().asked(), [text](const ScriptedDialogs::Question& q) {
            return q.kind == QLatin1String("MsgBox") && q.prompt.contains(QString::fromUtf8(text));
        }));
    }
    // Has to be called before the click that opens an entry for typing, because Form2 comes up
    // modally during that click.
    void answerQuickEntry() {
        dialogs().onModal(QStringLiteral("Form2"),
                          [](Form& quick) { clickOn(*quick.control("SSCommand2")); });
    }
    // The entry the window shows: its number and the boxes of the four columns.
    std::pair<int, Entry> shownEntry() {
        // The boxes follow the column order of Entry, so the pair compares directly with a number
        // and its model entry.
        return {hm().LaufendeNummer.caption().toInt(),
                {hm().feld(4).text(), hm().feld(5).text(), hm().feld(10).text(),
                 ctl("Text12").get("Text").toString()}};
    }
    // Five entries, the program started and stepped on to entry 3 (entry 2 shown before).
    void startOnThirdOfFive() {
        QList<Row> rows;
        for (int n = 1; n <= 5; ++n)
            rows << Row{{"Nachname", QStringLiteral("Name%1").arg(n)},
                        {"Vorname", QStringLiteral("Vor%1").arg(n)},
                        {"Stadt", QStringLiteral("Stadt%1").arg(n)},
                        {"Campo1", QStringLiteral("Feld%1").arg(n)},
                        {"Typ", "1000000"}};
        setRows(rows);
        start();
        // Two single steps and not a jump to 3: they leave entry 2 as the one shown before, which
        // the Dataold case depends on.
        click(QStringLiteral("EinznachHinten"));
        click(QStringLiteral("EinznachHinten"));
        ASSERT_EQ(shownEntry().first, kShownFirst);
        ASSERT_EQ(plainRead(file()).size(), 5u);
    }
    // The command on entry e, which it changes in the model as it changes the file.
    void command(Command cmd, int e, Entries& model, bool stepMeetsGone = false) {
        const QString target = other(QStringLiteral("ziel.mdb"));
        switch (cmd) {
        case Command::Edit:
            answerQuickEntry();
            // One button does both: the first click opens the entry and turns the caption to OK,
            // the second saves and brings back &Bearbeiten. Checking the caption in between stops
            // the test before it types into an entry that did not open.
            click(QStringLiteral("AdresseAendern"));
            ASSERT_EQ(hm().AdresseAendern.caption(), "OK");
            retype(hm().feld(10), QStringLiteral("Geaendert"));
            click(QStringLiteral("AdresseAendern"));
            EXPECT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
            model[e][2] = QStringLiteral("Geaendert");
            break;
        case Command::Delete:
            // Answers are queued in the order the boxes come: the question, then the notice about
            // a vanished neighbour. That notice is due when the step after the deletion meets an
            // entry that is gone too, as when 2 is deleted after the other program removed 3.
            dialogs().answerMsgBox(vbYes, QStringLiteral("Eintrag: %1 löschen ?").arg(e));
            if (stepMeetsGone)
                dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm gelöscht"));
            click(QStringLiteral("AdresseLoeschen"));
            // For an untouched entry 3 the question must hold Vor3 Name3. The check runs before
            // the erase, because model[e] on an erased number would insert a blank entry.
            EXPECT_TRUE(std::ranges::any_of(dialogs().asked(), [&](const ScriptedDialogs::Question& q) {
                return q.prompt.startsWith(QStringLiteral("Eintrag: %1 löschen ?").arg(e)) &&
                       q.prompt.contains(model[e][1] + QLatin1Char(' ') + model[e][0]);
            })) << "the question names the entry as the file holds it";
            model.erase(e);
            break;
        case Command::CopyEntry: {
            // Pasting into a new entry makes the copied content visible in the boxes, and
            // cancelling that entry leaves the file and the model as they were.
            const Entry copied = model[e];
            menu(QStringLiteral("menucopy"));
            answerQuickEntry();
            click(QStringLiteral("NeueAdresse"));
            menu(QStringLiteral("Menucolar"));
            EXPECT_EQ(shownEntry().second, copied) << "what the copy pasted";
            click(QStringLiteral("NeueAdresseAbbruch"));
            break;
        }
        case Command::CopyToDatabase:
            // The target starts empty, so one row means one copy. Its four columns are compared,
            // but not its number.
            makeAddressDb(target, {});
            dialogs().answerCommon(CommonDialogKind::Open, [&](CommonDialogState& st) {
                st.fileName = target;
                return true;
            });
            menu(QStringLiteral("copiardb"));
            EXPECT_EQ(plainRead(target).size(), 1u);
            if (!plainRead(target).empty()) {
                EXPECT_EQ(plainRead(target).begin()->second, model[e])
                    << "the copy is of the entry as the file holds it";
            }
            break;
        case Command::Dial:
            click(QStringLiteral("Command3D3"));
            EXPECT_TRUE(forms().get<DIALER>().isShown());
            // First name, a blank, then last name: an unchanged entry 3 reads Vor3 Name3.
            EXPECT_EQ(forms().get<DIALER>().Text1.text(), model[e][1] + QLatin1Char(' ') + model[e][0])
                << "the dialer names the entry as the file holds it";
            break;
        }
    }
    // The command's gesture where it must do nothing (no question, no dialog follows).
    void refusedCommand(Command cmd) {
        // The caller queues the one message that explains the refusal. A started call would show
        // DIALER and a started edit would change the caption; a wrongful deletion shows up when
        // the caller compares the file with the model.
        static const std::map<Command, const char*> menus = {{Command::CopyEntry, "menucopy"},
                                                             {Command::CopyToDatabase, "copiardb"}};
        static const std::map<Command, const char*> buttons = {{Command::Edit, "AdresseAendern"},
                                                               {Command::Delete, "AdresseLoeschen"},
                                                               {Command::Dial, "Command3D3"}};
        if (menus.contains(cmd))
            menu(QString::fromLatin1(menus.at(cmd)));
        else
            click(QString::fromLatin1(buttons.at(cmd)));
        EXPECT_FALSE(forms().isLoaded<DIALER>() && forms().get<DIALER>().isShown());
        EXPECT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
        EXPECT_FALSE(QFile::exists(other(QStringLiteral("ziel.mdb"))));
    }
};

class ShownEntryCommands : public CommandsTest, public ::testing::WithParamInterface<Case> {};

// The order of the steps is the point: the way is taken up to its last gesture, the other program
// acts, the gesture follows, and the command runs on what is then shown. The last comparison
// covers the whole list, so a command that hit a neighbour is caught.
TEST_P(ShownEntryCommands, ActOnlyOnTheEntryShownAsTheFileHoldsItNow) {
    const Case c = GetParam();
    startOnThirdOfFive();
    Entries model = plainRead(file());

    // The way up to its last gesture.
    if (c.way == Way::EditCancel) {
        // Getippt is typed and then cancelled by the last gesture. It is not put into the model,
        // so finding it in the window or the file later is a failure.
        answerQuickEntry();
        click(QStringLiteral("AdresseAendern"));
        retype(hm().feld(4), QStringLiteral("Getippt"));
    } else if (c.way == Way::NewCancel) {
        answerQuickEntry();
        click(QStringLiteral("NeueAdresse"));
        retype(hm().feld(4), QStringLiteral("Getippt"));
    }

    // The other program, just before the last gesture; the model follows the file.
    const int aimed = aimedAt(c.way);
    // Stays empty except in the Holds case, where it keeps the other program's write open across
    // the gesture.
    std::optional<HeldElsewhere> holder;
    int expected = aimed;
    switch (c.other) {
    case Other::Holds: {
        // It wrote another entry first: nothing read before it serves the gesture.
        const int written = aimed == 1 ? 2 : 1;
        // Entry 1 is written, or 2 when the gesture aims at 1, so the change falls on neither the
        // aimed entry nor the shown one.
        otherProgram(file(),
                     QStringLiteral("UPDATE Adressenstamm SET Stadt = 'Nebenbei' WHERE Laufendenummer = %1")
                         .arg(written));
        model[written][2] = QStringLiteral("Nebenbei");
        holder.emplace(file(), HeldElsewhere::How::Writing);
        ASSERT_TRUE(holder->holds()) << holder->said().toStdString();
        dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm benutzt"));
        // The gesture cannot get at its entry while the file is held, so the window must stay on
        // 3.
        expected = kShownFirst;
        break;
    }
    case Other::ChangesAimed:
        otherProgram(file(),
                     QStringLiteral("UPDATE Adressenstamm SET Nachname = 'Anders', Stadt = 'Woanders' "
                                    "WHERE Laufendenummer = %1")
                         .arg(aimed));
        model[aimed][0] = QStringLiteral("Anders");
        model[aimed][2] = QStringLiteral("Woanders");
        break;
    case Other::DeletesAimed:
    case Other::DeletesShown: {
        // On the cancel ways the aimed entry is the shown one, 3. The message is expected when the
        // aimed entry is gone; the loss of the entry being left is not reported by the gesture.
        const int gone = c.other == Other::DeletesAimed ? aimed : kShownFirst;
        otherProgram(file(), QStringLiteral("DELETE FROM Adressenstamm WHERE Laufendenummer = %1").arg(gone));
        model.erase(gone);
        if (gone == aimed) {
            // Said once; the entry now at the place of the gone one (the last at the end).
            dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm gelöscht"));
            // After the erase, lower_bound finds the next higher number: with 4 gone, Next lands
            // on 5, and with 1 gone, First lands on 2. With 5 gone nothing follows, so the highest
            // number left, 4, is expected.
            auto at = model.lower_bound(aimed);
            expected = at == model.end() ? model.rbegin()->first : at->first;
        }
        break;
    }
    case Other::ChangesOthers:
        // For Next, entries 3 and 4 stay and 1, 2 and 5 change. The loop below applies the same
        // rule to the model.
        otherProgram(file(), QStringLiteral("UPDATE Adressenstamm SET Stadt = 'Anderswo' "
                                            "WHERE Laufendenummer NOT IN (%1, %2)")
                                 .arg(aimed)
                                 .arg(kShownFirst));
        for (auto& [n, e] : model)
            if (n != aimed && n != kShownFirst)
                e[2] = QStringLiteral("Anderswo");
        break;
    }

    static const std::map<Way, const char*> lastGesture = {{Way::Next, "EinznachHinten"},
                                                           {Way::First, "Command3D16"},
                                                           {Way::Last, "Command3D15"},
                                                           {Way::Dataold, "dataold"},
                                                           {Way::EditCancel, "AdresseAendernAbbruch"},
                                                           {Way::NewCancel, "NeueAdresseAbbruch"}};
    click(QString::fromLatin1(lastGesture.at(c.way)));
    EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
    // Let go before the command, which may have to write to the same file.
    if (holder)
        holder->release();

    // The window shows the expected entry as the file holds it now.
    ASSERT_TRUE(model.contains(expected));
    EXPECT_EQ(shownEntry(), std::make_pair(expected, model[expected]));
    // The label counts places, not entry numbers: with 4 deleted, entry 5 is the fourth of four
    // and reads Eintrag 4 von 4.
    const auto place = std::distance(model.begin(), model.find(expected)) + 1;
    if (c.other == Other::DeletesAimed) {
        EXPECT_EQ(hm().Label8.caption().trimmed(),
                  QStringLiteral("Eintrag %1 von %2").arg(place).arg(model.size()));
    }
    EXPECT_TRUE(hm().AdresseAendern.enabled());

    // The command, on the entry shown.
    const int e = shownEntry().first;
    // The step past a deleted entry meets the one the other program deleted.
    command(c.command, e, model, c.other == Other::DeletesShown && e + 1 == kShownFirst);
    EXPECT_EQ(dialogs().pending(), 0);
    // Only the entry shown changed, and only as the command changed it.
    EXPECT_EQ(plainRead(file()), model);
    // The message belongs to the gesture. The command runs after the release and must not bring it
    // again, so the count stays 1.
    const int expectedInUse = c.other == Other::Holds ? 1 : 0;
    EXPECT_EQ(messagesWith("von einem anderen Programm benutzt"), expectedInUse);
}

// Six ways, five interferences and four commands would make 120 cases; dropping DeletesShown for
// the two cancel ways takes off 8 and leaves 112. Dial is run by CommandAfterAnotherProgram
// instead.
std::vector<Case> cases() {
    std::vector<Case> out;
    for (Way w : {Way::Next, Way::First, Way::Last, Way::Dataold, Way::EditCancel, Way::NewCancel})
        for (Other o : {Other::Holds, Other::ChangesAimed, Other::DeletesAimed, Other::DeletesShown,
                        Other::ChangesOthers})
            for (Command cmd :
                 {Command::Edit, Command::Delete, Command::CopyEntry, Command::CopyToDatabase}) {
                // A way back to the entry shown aims at it: its loss is DeletesAimed.
                if (o == Other::DeletesShown && aimedAt(w) == kShownFirst)
                    continue;
                out.push_back({w, o, cmd});
            }
    return out;
}

INSTANTIATE_TEST_SUITE_P(DatabasesTest, ShownEntryCommands, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(name(info.param.way)) + name(info.param.other) +
                                    name(info.param.command);
                         });

// What another program does to the entry shown, after it was shown and before a command on it.
enum class Meanwhile { Changes, Deletes, WritesAndHolds };

// No gesture lies between the interference and the command here, so the command itself has to
// notice that the file changed.
class CommandAfterAnotherProgram : public CommandsTest,
                                   public ::testing::WithParamInterface<std::tuple<Meanwhile, Command>> {};

// Changes lets the command go through on the new values. The other two cases refuse it, and the
// model then holds just what the other program did.
TEST_P(CommandAfterAnotherProgram, GoesBackToTheEntryShownAsTheFileHoldsItNow) {
    const auto [meanwhile, cmd] = GetParam();
    startOnThirdOfFive();
    Entries model = plainRead(file());
    // Taken before the interference, since this is what the window must still show after a refusal
    // by a held file.
    const auto wasShown = shownEntry();
    std::optional<HeldElsewhere> holder;
    switch (meanwhile) {
    case Meanwhile::Changes:
        otherProgram(file(), QStringLiteral("UPDATE Adressenstamm SET Nachname = 'Anders', Campo1 = 'Neu' "
                                            "WHERE Laufendenummer = %1")
                                 .arg(kShownFirst));
        model[kShownFirst][0] = QStringLiteral("Anders");
        model[kShownFirst][3] = QStringLiteral("Neu");
        // The command acts on the entry as the other program left it.
        command(cmd, kShownFirst, model);
        break;
    case Meanwhile::Deletes:
        otherProgram(file(),
                     QStringLiteral("DELETE FROM Adressenstamm WHERE Laufendenummer = %1").arg(kShownFirst));
        model.erase(kShownFirst);
        dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm gelöscht"));
        refusedCommand(cmd);
        // Said once; the entry now at its place is shown, counted in the list without it.
        EXPECT_EQ(shownEntry(), std::make_pair(4, model[4]));
        // Entries 1, 2, 4 and 5 are left, so entry 4 is the third of four.
        EXPECT_EQ(hm().Label8.caption().trimmed(), "Eintrag 3 von 4");
        break;
    case Meanwhile::WritesAndHolds:
        // The write comes before the lock, so what the program read earlier is out of date while
        // the file is held.
        otherProgram(file(),
                     QStringLiteral("UPDATE Adressenstamm SET Stadt = 'Nebenbei' WHERE Laufendenummer = 1"));
        model[1][2] = QStringLiteral("Nebenbei");
        holder.emplace(file(), HeldElsewhere::How::Writing);
        ASSERT_TRUE(holder->holds()) << holder->said().toStdString();
        dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm benutzt"));
        refusedCommand(cmd);
        holder->release();
        // Said; what is shown stays.
        EXPECT_EQ(shownEntry(), wasShown);
        EXPECT_TRUE(hm().AdresseLoeschen.enabled());
        break;
    }
    EXPECT_EQ(dialogs().pending(), 0) << "the window said why";
    EXPECT_EQ(plainRead(file()), model);
}

// The array follows the order of Meanwhile; a name reads like DeletesDial.
std::string caseName(const ::testing::TestParamInfo<std::tuple<Meanwhile, Command>>& info) {
    static const char* const meanwhile[] = {"Changes", "Deletes", "WritesAndHolds"};
    return std::string(meanwhile[int(std::get<0>(info.param))]) + name(std::get<1>(info.param));
}

// Three interferences with five commands each give 15 tests.
INSTANTIATE_TEST_SUITE_P(
    DatabasesTest, CommandAfterAnotherProgram,
    ::testing::Combine(::testing::Values(Meanwhile::Changes, Meanwhile::Deletes, Meanwhile::WritesAndHolds),
                       ::testing::Values(Command::Edit, Command::Delete, Command::CopyEntry,
                                         Command::CopyToDatabase, Command::Dial)),
    caseName);

// Another program takes the file just as the list is read again after a save: the in-use
// message once, never "not found"; the entry stays shown as it was stored.
class SaveMeetsAnotherProgram : public CommandsTest, public ::testing::WithParamInterface<bool> {};

// The save itself succeeds and the reading of the list after it is what gets blocked, so the file
// must hold the entry although a message comes.
TEST_P(SaveMeetsAnotherProgram, SaysInUseOnceAndKeepsTheStoredEntryShown) {
    const bool newEntry = GetParam();
    const QString button = newEntry ? QStringLiteral("NeueAdresse") : QStringLiteral("AdresseAendern");
    startOnThirdOfFive();
    Entries model = plainRead(file());
    // With 1 to 5 in the file, a new entry gets number 6.
    const int stored = newEntry ? 6 : kShownFirst;
    answerQuickEntry();
    click(button);
    if (newEntry) {
        retype(hm().feld(4), QStringLiteral("Neu"));
        retype(hm().feld(5), QStringLiteral("Vorneu"));
        // The town is blank here and set below for both kinds of save; Campo1 is not typed and
        // stays empty.
        model[stored] = {QStringLiteral("Neu"), QStringLiteral("Vorneu"), QString(), QString()};
    }
    retype(hm().feld(10), QStringLiteral("Geaendert"));
    model[stored][2] = QStringLiteral("Geaendert");
    // Read from the boxes before the save, so the later comparison catches a box that was cleared
    // or refilled when the list could not be read.
    const Entry typed = {hm().feld(4).text(), hm().feld(5).text(), hm().feld(10).text(),
                         ctl("Text12").get("Text").toString()};

    suite::test::WriterAtRead writer(file(), plat::db::BeforeRead::Read::Keys);
    // Armed once the entry is open and typed, so that reads made on the way there do not set it
    // off.
    writer.arm();
    dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm benutzt"));
    click(button);
    // Without this check the test could pass although the two programs never met.
    ASSERT_TRUE(writer.holds()) << "another program began its write at the list's read";
    // Ends the other program's write, since the deletion further down needs to write to the file.
    writer.release();

    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(
        std::ranges::count(dialogs().asked(), QStringLiteral("MsgBox"), &ScriptedDialogs::Question::kind), 1);
    // The wording of not found is looked for in two languages, and neither may appear.
    EXPECT_EQ(messagesWith("gefunden") + messagesWith("encontrado"), 0);
    EXPECT_EQ(plainRead(file()), model);
    EXPECT_EQ(shownEntry().second, typed) << "the stored entry stays shown";
    EXPECT_TRUE(hm().AdresseLoeschen.enabled());

    // A command on it afterwards acts on the stored entry.
    command(Command::Delete, stored, model);
    // A deletion that went by a stale position would take out a neighbour; the comparison shows
    // that the stored entry alone is gone.
    EXPECT_EQ(plainRead(file()), model);
}

// Bool supplies false and true, which are named Edit and NewEntry.
INSTANTIATE_TEST_SUITE_P(DatabasesTest, SaveMeetsAnotherProgram, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "NewEntry" : "Edit");
                         });

} // namespace
} // namespace velmora::test
