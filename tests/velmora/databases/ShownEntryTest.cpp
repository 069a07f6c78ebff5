#include "tests/velmora/databases/DatabasesFixture.h"

#include "tests/support/DamagedDatabase.h"
#include "tests/support/HeldElsewhere.h"
#include "velmora/core/Velmora.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace velmora::test {

using namespace plat::forms;
using suite::test::HeldElsewhere;

namespace {

constexpr int kEntries = 3000;

class ShownEntry : public DatabasesTest {
protected:
    // The entries of a file by running number, as a plain read of the file gives them.
    static QMap<QString, QStringList> entriesOf(const QString& path) {
        QMap<QString, QStringList> out;
        for (const QStringList& row :
             rowsOf(path, {QStringLiteral("Laufendenummer"), QStringLiteral("Nachname"),
                           QStringLiteral("Vorname"), QStringLiteral("Stadt")}))
            out.insert(row.first(), row.mid(1));
        return out;
    }
    QString file() const { return work(QStringLiteral("velmora.mdb")); }
    void startOnManyEntries() {
        start([this] {
            QFile::remove(file());
            ASSERT_TRUE(suite::test::makeGeneratedAddressDb(file(), kEntries));
        });
    }
    QString position() { return hm().Label8.caption().trimmed(); }
    // What the window shows of the entry: its number, names and town.
    QStringList shown() {
        return {hm().LaufendeNummer.caption(), hm().feld(4).text(), hm().feld(5).text(),
                hm().feld(10).text()};
    }
    int inUseMessages() {
        return int(std::ranges::count_if(dialogs().asked(), [](const ScriptedDialogs::Question& q) {
            return q.kind == QLatin1String("MsgBox") &&
                   q.prompt.contains(QStringLiteral("von einem anderen Programm benutzt"));
        }));
    }
    // "Bearbeiten", the quick entry's OK, a type ticked, a new last name typed and OK.
    void editAndSave(const QString& lastName) {
        dialogs().onModal(QStringLiteral("Form2"),
                          [](plat::forms::Form& quick) { clickOn(*quick.control("SSCommand2")); });
        click(QStringLiteral("AdresseAendern"));
        ASSERT_EQ(hm().AdresseAendern.caption(), "OK");
        if (hm().Typenliste(0).value() == 0)
            clickOn(hm().Typenliste(0));
        retype(hm().feld(4), lastName);
        click(QStringLiteral("AdresseAendern"));
        ASSERT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
    }
};

} // namespace

// A step whose entry another program keeps from being read leaves the window on the entry it
// shows, position and all, and says once that the file is in use; an edit after the other
// program has let go changes that entry and no other.
TEST_F(ShownEntry, AStepThatCannotReadItsEntryKeepsTheShownOneAndAnEditStoresOnlyIt) {
    startOnManyEntries();
    const auto before = entriesOf(file());
    ASSERT_EQ(before.size(), kEntries);
    const struct {
        const char* button;
        const char* name;
    } steps[] = {{"Command3D16", "first"}, {"Command3D15", "last"}};
    // From the last entry a step to the first, and back from there to the last.
    click(QStringLiteral("Command3D15"));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const QStringList wasShown = shown();
        const QString wasAt = position();
        ASSERT_FALSE(wasShown.first().isEmpty());
        {
            HeldElsewhere other(file(), HeldElsewhere::How::Writing);
            ASSERT_TRUE(other.holds()) << other.said().toStdString();
            dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm benutzt"));
            click(QString::fromLatin1(step.button));
            EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
            EXPECT_EQ(shown(), wasShown);
            EXPECT_EQ(position(), wasAt);
            EXPECT_TRUE(hm().AdresseAendern.enabled());
        }
        // Once the other program has let go, the shown entry is the one an edit stores into.
        editAndSave(QStringLiteral("Geaendert"));
        const auto after = entriesOf(file());
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (it.key() == wasShown.first())
                EXPECT_EQ(after.value(it.key()).first(), "Geaendert");
            else
                EXPECT_EQ(after.value(it.key()), it.value()) << "entry " << it.key().toStdString();
        }
        editAndSave(before.value(wasShown.first()).first());
        ASSERT_EQ(entriesOf(file()), before);
        click(QString::fromLatin1(step.button));
        EXPECT_NE(shown(), wasShown) << "once the file is free the step goes ahead";
    }
    EXPECT_EQ(inUseMessages(), 2);
}

} // namespace velmora::test
