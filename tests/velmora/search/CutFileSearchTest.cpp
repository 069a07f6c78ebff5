// Another program cuts the address file, or copies a smaller one over it, while "Suchen"
// reads every entry: the search says in words that it could not be done, the entry shown
// stays, and the program lives on without writing to the file.
#include "tests/velmora/databases/DatabasesFixture.h"

#include "tests/support/CutInsideRead.h"
#include "velmora/search/Procurar.h"

#include <QFileInfo>
#include <optional>

namespace velmora::test {

using namespace plat::forms;
using suite::test::CutInsideRead;

namespace {

constexpr const char* kInChild = "SUITE_CUT_INSIDE_SEARCH";

struct CutCase {
    const char* name;
    CutInsideRead::How how;
};

const CutCase kCases[] = {
    {"CutToAThird", CutInsideRead::How::ToAThird},
    {"CutToNothing", CutInsideRead::How::ToNothing},
    {"SmallerFileCopiedOver", CutInsideRead::How::CopiedOver},
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class ACutFileSearched : public DatabasesTest, public ::testing::WithParamInterface<CutCase> {};

// Under the size the start reads whole, so no check beside the window reads it too; over
// what the start's page cache keeps, so the search reads it anew.
QList<Row> entries() {
    QList<Row> rows;
    for (int i = 1; i <= 900; ++i)
        rows << Row{{"Nachname", QStringLiteral("Nachname %1").arg(i)},
                    {"Vorname", QStringLiteral("Vorname %1").arg(i)},
                    {"Bemerkung", QString(200, QChar(u'a' + i % 26))}};
    return rows;
}

} // namespace

// The search itself, in a process of its own (run by the test below): a bus error ends it.
TEST_P(ACutFileSearched, SaysSoInAProcessOfItsOwn) {
    if (qEnvironmentVariableIsEmpty(kInChild))
        GTEST_SKIP() << "runs inside LeavesTheProgramAliveAndTheFileAsTheOtherProgramLeftIt";
    const QString path = work(QStringLiteral("velmora.mdb"));
    const QString smaller = other(QStringLiteral("alt.mdb"));
    makeAddressDb(smaller, {Row{{"Nachname", "Alt"}}});
    std::optional<CutInsideRead> cut;
    setRows(entries());
    start([&] {
        const qint64 size = QFileInfo(path).size();
        ASSERT_GT(size, 512 * 1024);
        ASSERT_LT(size, 1024 * 1024);
        cut.emplace(path, GetParam().how, smaller);
    });
    ASSERT_TRUE(cut);
    const QString shownNumber = hm().LaufendeNummer.caption();
    const QString shownName = hm().feld(4).text();

    cut->arm();
    // Two letters: too few for the text index, every entry is read.
    typeInto(hm().Text1, QStringLiteral("Na"));
    dialogs().answerMsgBox(vbOK, QStringLiteral("ist beschädigt"));
    click(QStringLiteral("Command5"));
    ASSERT_TRUE(cut->done()) << cut->said().toStdString();
    EXPECT_TRUE(dialogs().last().prompt.startsWith(QStringLiteral("Die Suche kann nicht ausgeführt werden.")))
        << dialogs().last().prompt.toStdString();
    EXPECT_EQ(forms().get<Procurar>().Suchergebnisliste.listCount(), 0);
    EXPECT_EQ(hm().LaufendeNummer.caption(), shownNumber);
    EXPECT_EQ(hm().feld(4).text(), shownName);
    EXPECT_EQ(suite::test::bytesOf(path), cut->left());
}

TEST_P(ACutFileSearched, LeavesTheProgramAliveAndTheFileAsTheOtherProgramLeftIt) {
    if (!qEnvironmentVariableIsEmpty(kInChild))
        GTEST_SKIP();
    suite::test::expectPassesInAProcessOfItsOwn(
        QStringLiteral("Cuts/ACutFileSearched.SaysSoInAProcessOfItsOwn/") +
            QString::fromLatin1(GetParam().name),
        kInChild);
}

INSTANTIATE_TEST_SUITE_P(Cuts, ACutFileSearched, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace velmora::test
