#include "tests/velmora/databases/DatabasesFixture.h"

#include "platform/db/BeforeRead.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/HeldElsewhere.h"
#include "velmora/core/Velmora.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <sqlite3.h>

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

namespace {

// Another program that tries to begin a write on the file the moment the program under test
// is about to read the keys of its entries for the nth time, without waiting: it gets the
// file only when the program holds nothing of it.
class WriterAtNthKeys {
public:
    WriterAtNthKeys(const QString& path, int nth)
        : path_(QFileInfo(path).absoluteFilePath()), nth_(nth),
          probe_(
              [this](const QString& read, plat::db::BeforeRead::Read what) {
                  if (what != plat::db::BeforeRead::Read::Keys ||
                      QFileInfo(read).absoluteFilePath() != path_ || ++seen_ != nth_)
                      return;
                  sqlite3_open(QFile::encodeName(path_).constData(), &db_);
                  took_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
              },
              plat::db::BeforeRead::Waits::Usual) {}
    ~WriterAtNthKeys() { release(); }
    int seen() const { return seen_; }
    bool took() const { return took_; }
    void release() {
        if (took_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        took_ = false;
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    QString path_;
    int nth_;
    int seen_ = 0;
    bool took_ = false;
    sqlite3* db_ = nullptr;
    plat::db::BeforeRead probe_;
};

} // namespace

// "Öffnen" of a file another program wants to write just as the open reads it again for its
// sort: the open completes, sorted and showing its entry, or is refused whole; never a file
// half open without its sort order.
TEST_F(ShownEntry, AnOpenCompletesWithItsSortOrIsRefusedWhole) {
    startOnManyEntries();
    // A-Z > Nachname in the sort window, closed again.
    dialogs().onModal(QStringLiteral("Form3"), [this](Form& f) {
        dialogs().onModal(QStringLiteral("Message"), [](Form& notice) { notice.unload(); });
        clickOn(*f.control(QStringLiteral("Option3D1(5)")));
        clickOn(*f.control(QStringLiteral("Command3D1")));
    });
    click(QStringLiteral("Command3D24"));
    ASSERT_EQ(vm().SortField, "Nachname");
    const QString target = other(QStringLiteral("zweite.mdb"));
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(target, kEntries));
    WriterAtNthKeys writer(target, 2);
    dialogs().answerCommon(CommonDialogKind::Open, [&](CommonDialogState& st) {
        st.fileName = target;
        st.flags = 0;
        return true;
    });
    menu(QStringLiteral("abrirdmb"));
    ASSERT_GE(writer.seen(), 2) << "the open read the keys once more for its sort";
    EXPECT_FALSE(writer.took()) << "another program changed the file in the middle of the open";
    writer.release();
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_TRUE(std::ranges::none_of(dialogs().asked(), [](const ScriptedDialogs::Question& q) {
        return q.kind == QLatin1String("MsgBox");
    })) << dialogs().last().prompt.toStdString();
    EXPECT_EQ(vm().DbFileName, "zweite.mdb");
    EXPECT_EQ(vm().AddressRs.sortedBy(), QLatin1Char('[') + vm().SortField + QLatin1Char(']'));
    EXPECT_TRUE(hm().AdresseAendern.enabled());
    EXPECT_EQ(position(),
              QStringLiteral("Eintrag %1 von %2").arg(vm().AddressRs.absolutePosition() + 1).arg(kEntries));
    const auto row = vm().AddressRs.row();
    ASSERT_TRUE(row);
    EXPECT_EQ(hm().feld(4).text(), row.value().text(QStringLiteral("Nachname")));
}

} // namespace velmora::test
