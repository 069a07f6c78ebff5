#pragma once

#include "platform/db/BeforeRead.h"
#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "tests/support/AddressDatabase.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/TestBase.h"
#include "tests/support/UserActions.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <functional>
#include <ostream>
#include <sqlite3.h>
#include <string>

namespace suite::test {

// Another program's hold of a file, as a parameter of a test.
struct Hold {
    const char* what;
    HeldElsewhere::How how;
};
inline void PrintTo(const Hold& hold, std::ostream* os) {
    *os << hold.what;
}
inline const Hold kWriting{"writing", HeldElsewhere::How::Writing};
inline const Hold kReserved{"reserved", HeldElsewhere::How::Reserved};
inline const Hold kCompacting{"compacting", HeldElsewhere::How::Compacting};
// The hold's word as the name of its case.
inline std::string holdName(const ::testing::TestParamInfo<Hold>& info) {
    return info.param.what;
}

// Address databases with the Portuguese table, made and read back for the tools' tests.
class ToolFixture : public TestBase {
protected:
    plat::forms::Application& app() { return forms(); }

    // An address database (table "adressenstamm") with the given rows; columns to drop
    // make a table that lacks them.
    static QString makeAddressDb(const QString& path, const QList<Row>& rows, const QStringList& drop = {}) {
        AddressTable table;
        table.schema = QStringLiteral("PortugueseAddressRecord");
        table.table = QStringLiteral("adressenstamm");
        table.drop = drop;
        const auto made = suite::test::makeAddressDb(path, rows, table);
        EXPECT_TRUE(made) << made.message().toStdString();
        return path;
    }

    // An address database of n generated entries, written in one go: N1 in C1, N2 in C2 ...
    static QString makeManyAddressDb(const QString& path, int n) {
        makeAddressDb(path, {});
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        const QByteArray sql =
            QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                           "WHERE x < %1) INSERT INTO adressenstamm (Nome, Cidade) SELECT "
                           "'N' || x, 'C' || x FROM n")
                .arg(n)
                .toUtf8();
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        return path;
    }

    // Another program changes the file at path through a connection of its own, waiting a
    // moment, as other programs do, for a read of the tool's.
    static void anotherProgramRuns(const QString& path, const QString& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 5000);
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql.toStdString() << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // How many of the questions asked were messages that another program deleted an entry.
    int goneMessages() {
        return int(
            std::ranges::count_if(dialogs().asked(), [](const plat::forms::ScriptedDialogs::Question& q) {
                return q.kind == QLatin1String("MsgBox") && q.prompt.contains(QStringLiteral("apagado"));
            }));
    }

    // An address database with one entry beside a table of notes whose pages a disk fault
    // overwrote: the tools read and write the address table as in a sound file, and only
    // a read of the whole file finds the damage.
    static QString makeDamagedAddressDb(const QString& path) {
        makeAddressDb(path, {{{"Nome", "Velho"}}});
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db,
                               "CREATE TABLE Notas (Texto TEXT); WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
                               "SELECT x + 1 FROM n WHERE x < 2000) INSERT INTO Notas SELECT printf('Nota %d "
                               "%.60c', x, 'N') FROM n",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        EXPECT_TRUE(damageLeafPageOf(path, "Notas"));
        return path;
    }

    // How many of the questions asked were messages that another program uses a file.
    int inUseMessages() {
        return int(
            std::ranges::count_if(dialogs().asked(), [](const plat::forms::ScriptedDialogs::Question& q) {
                return q.kind == QLatin1String("MsgBox") &&
                       q.prompt.contains(QStringLiteral("outro programa"));
            }));
    }

    // While another program writes the file at path, the user's act says once that the file
    // is in use and leaves what the window shows (as shown() reads it) as it was.
    void actWhileHeld(const QString& path, const std::function<QStringList()>& shown,
                      const std::function<void()>& act) {
        const QStringList wasShown = shown();
        // A lock met is given up after a moment's wait.
        const plat::db::BeforeRead briefWaits([](const QString&, plat::db::BeforeRead::Read) {});
        HeldElsewhere other(path, HeldElsewhere::How::Writing);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        dialogs().answerMsgBox(plat::forms::vbOK, QStringLiteral("está sendo usado por outro programa"));
        act();
        EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
        EXPECT_EQ(shown(), wasShown);
    }

    // Another program takes the file at path just as the program first reads its rows after
    // a click on button (the dialogs it asks first scripted by askedFirst), and holds it
    // until the click is done: the program says once that the file is in use.
    void clickWhileTakenAtFirstRead(const QString& path, const std::function<void()>& askedFirst,
                                    plat::forms::Control& button) {
        WriterAtRead writer(path, plat::db::BeforeRead::Read::Keys);
        writer.arm();
        askedFirst();
        dialogs().answerMsgBox(plat::forms::vbOK, QStringLiteral("está sendo usado por outro programa"));
        clickOn(button);
        EXPECT_TRUE(writer.holds());
        EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
    }

    // The user's act stores one new row into the file at path, and it is the generated entry
    // (makeManyAddressDb) that the window shows: its number, name and town.
    void storesTheShownEntry(const QString& path, const QStringList& shown,
                             const std::function<void()>& act) {
        ASSERT_EQ(shown.size(), 3);
        EXPECT_EQ(shown[1], "N" + shown[0]) << "the name shown is of another entry";
        EXPECT_EQ(shown[2], "C" + shown[0]) << "the town shown is of another entry";
        const qsizetype before = readRows(path).size();
        act();
        const auto rows = readRows(path);
        ASSERT_EQ(rows.size(), before + 1);
        EXPECT_EQ(rows.last()["Nome"].toString(), shown[1]);
        EXPECT_EQ(rows.last()["Cidade"].toString(), shown[2]);
    }

    // Whether the program shows the wait cursor now.
    static bool waitCursorShown() {
        const QCursor* shown = QApplication::overrideCursor();
        return shown && shown->shape() == Qt::WaitCursor;
    }

    // The pointer the program shows each time the window thread reads the table list of a
    // file, while this lives (what reads it beside the window keeps the window turning).
    class PointerAtReads {
    public:
        explicit PointerAtReads(const QString& path)
            : path_(QFileInfo(path).canonicalFilePath()),
              probe_([this](const QString& read, plat::db::BeforeRead::Read) {
                  if (QThread::currentThread() == qApp->thread() &&
                      QFileInfo(read).canonicalFilePath() == path_)
                      waiting_ << waitCursorShown();
              }) {}
        // For each read: whether the wait cursor was shown.
        const QList<bool>& waiting() const { return waiting_; }

    private:
        QString path_;
        QList<bool> waiting_;
        plat::db::BeforeRead probe_;
    };

    // Every row of a table, in table order.
    static QList<Row> readRows(const QString& path, const QString& table = "adressenstamm") {
        return suite::test::readRows(path, table);
    }
};

} // namespace suite::test
