#include "tests/velmora/databases/DatabasesFixture.h"

#include "tests/support/HeldElsewhere.h"

#include <QFile>
#include <optional>
#include <sqlite3.h>

namespace velmora::test {

using namespace plat::forms;
using suite::test::HeldElsewhere;

namespace {

// Columns that both files hold as they are: what a copy of an entry must carry unchanged.
const char* const kColumns[] = {"Nachname", "Vorname", "Stadt", "Typ", "A1", "B1", "C1", "TEL1"};

// A file's entries as a plain read gives them, in the order of their numbers; column 0 is
// the number.
QList<QStringList> plainRows(const QString& path) {
    QList<QStringList> out;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QString sql = QStringLiteral("SELECT Laufendenummer");
    for (const char* c : kColumns)
        sql += QStringLiteral(", ") + QString::fromLatin1(c);
    sql += QStringLiteral(" FROM Adressenstamm ORDER BY Laufendenummer");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i <= int(std::size(kColumns)); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        out << row;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

QString numbers(const QList<int>& entries) {
    QStringList out;
    for (int e : entries)
        out << QString::number(e);
    return out.join(QLatin1Char(','));
}

// The last names of rows, for a failure message; an empty one as "-".
std::string names(const QList<QStringList>& rows) {
    QStringList out;
    for (const QStringList& row : rows)
        out << (row.value(0).isEmpty() ? QStringLiteral("-") : row.value(0));
    return out.join(QLatin1Char(' ')).toStdString();
}

struct Case {
    const char* name;
    int entries;
    bool lastShown;     // stepped to the last entry first, else the first stays shown
    bool held;          // another program holds the file while the user picks the target
    QList<int> deleted; // entries another program deleted before the command
    QList<int> changed; // entries another program changed before the command
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class CopyingAllEntries : public DatabasesTest, public ::testing::WithParamInterface<Case> {};

} // namespace

TEST_P(CopyingAllEntries, StoresEachEntryWholeAsTheFileHoldsIt) {
    const Case& c = GetParam();
    QList<Row> rows;
    for (int n = 1; n <= c.entries; ++n)
        rows << Row{{"Nachname", QStringLiteral("Name%1").arg(n, 3, 10, QLatin1Char('0'))},
                    {"Vorname", QStringLiteral("Vor%1").arg(n)},
                    {"Stadt", QStringLiteral("Stadt%1").arg(n)},
                    {"Typ", n % 2 ? "1000001" : "0100000"},
                    {"A1", QStringLiteral("Extra%1").arg(n)},
                    {"B1", QString::number(n)},
                    {"C1", QStringLiteral("p%1@example.org").arg(n)},
                    {"TEL1", QStringLiteral("0800 %1").arg(n)}};
    setRows(rows);
    start();
    const QString file = work(QStringLiteral("velmora.mdb"));
    const QString target = other(QStringLiteral("alle.mdb"));
    makeAddressDb(target, {});
    if (c.lastShown)
        click(QStringLiteral("Command3D15"));
    const int shown = c.lastShown ? c.entries : 1;
    ASSERT_EQ(hm().LaufendeNummer.caption().toInt(), shown);

    if (!c.changed.isEmpty())
        otherProgram(file, QStringLiteral("UPDATE Adressenstamm SET Vorname = 'Anders' || Laufendenummer, "
                                          "Stadt = 'Anderswo', A1 = NULL WHERE Laufendenummer IN (%1)")
                               .arg(numbers(c.changed)));
    if (!c.deleted.isEmpty())
        otherProgram(
            file,
            QStringLiteral("DELETE FROM Adressenstamm WHERE Laufendenummer IN (%1)").arg(numbers(c.deleted)));
    const QList<QStringList> source = plainRows(file);

    std::optional<HeldElsewhere> holder;
    if (c.held)
        dialogs().whileAsked([&] {
            holder.emplace(file, HeldElsewhere::How::Writing);
            ASSERT_TRUE(holder->holds()) << holder->said().toStdString();
        });
    dialogs().answerCommon(CommonDialogKind::Open, [&](CommonDialogState& st) {
        st.fileName = target;
        return true;
    });
    const int notCopiedAtLeast = c.held ? 1 : int(c.deleted.size());
    if (notCopiedAtLeast > 0)
        dialogs().answerMsgBox(vbOK, QStringLiteral("von %1 Einträgen konnten nicht").arg(c.entries));
    menu(QStringLiteral("Multicopy"));
    if (holder)
        holder->release();

    // Only whole entries as the file holds them, each once, in the list's order: all of them,
    // or under the other program's hold those read before it.
    QList<QStringList> copied = plainRows(target);
    for (QStringList& row : copied)
        row.removeFirst();
    QList<QStringList> expected;
    for (const QStringList& row : source)
        expected << row.mid(1);
    if (c.held)
        expected = expected.mid(0, copied.size());
    EXPECT_TRUE(copied == expected) << "copied:   " << names(copied) << "\nexpected: " << names(expected);

    const int notCopied = c.entries - int(copied.size());
    ASSERT_EQ(dialogs().pending(), 0);
    if (notCopied > 0) {
        const QString said = dialogs().last().prompt;
        SCOPED_TRACE(said.toStdString());
        EXPECT_TRUE(said.startsWith(QStringLiteral("%1 von %2 Einträgen konnten nicht in %3 kopiert werden.")
                                        .arg(notCopied)
                                        .arg(c.entries)
                                        .arg(target)));
        EXPECT_EQ(said.contains(QStringLiteral("inzwischen von einem anderen Programm gelöscht")),
                  !c.deleted.isEmpty());
        EXPECT_EQ(said.contains(QStringLiteral("anderen Programm benutzt")), c.held);
        if (!c.held) {
            EXPECT_TRUE(said.contains(QStringLiteral("%1 %2 inzwischen")
                                          .arg(c.deleted.size())
                                          .arg(c.deleted.size() == 1 ? QStringLiteral("Eintrag wurde")
                                                                     : QStringLiteral("Einträge wurden"))));
        }
    } else {
        EXPECT_EQ(copied.size(), c.entries);
    }

    // The window shows the entry it showed, as the file holds it; one deleted meanwhile gives
    // way to the entry now at its place.
    int place = shown - 1;
    for (int e : c.deleted)
        if (e < shown)
            --place;
    place = std::min(place, int(source.size()) - 1);
    EXPECT_EQ(hm().LaufendeNummer.caption(), source[place][0]);
    EXPECT_EQ(hm().feld(4).text(), source[place][1]);
    EXPECT_EQ(hm().feld(5).text(), source[place][2]);
    EXPECT_EQ(hm().feld(10).text(), source[place][3]);
}

INSTANTIATE_TEST_SUITE_P(
    AnotherProgram, CopyingAllEntries,
    ::testing::Values(
        Case{"HoldsWithTheLastShown", 40, true, true, {}, {}},
        Case{"HoldsWithTheFirstShown", 40, false, true, {}, {}},
        Case{"DeletedInTheMiddle", 40, false, false, {5, 17}, {}},
        Case{"DeletedTheShownLast", 40, true, false, {40}, {}},
        Case{"DeletedTheShownFirst", 40, false, false, {1}, {}},
        Case{"Changed", 40, true, false, {}, {3, 39, 40}},
        Case{"OverTheProgressSteps", 150, false, false, {5, 17, 99, 100, 101, 150}, {2, 60, 149}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace velmora::test
