// Work the user waits for, seen on a real display (an X server, OnADisplay.h) in both programs,
// started as main() starts them, with Qt's own dialogs: from the work's start the screen shows
// the notice drawn and no longer the closed question's picture, the wait cursor is on, and
// what the user types into a text box on the keyboard meanwhile reaches it once the work is
// done; a Return meanwhile answers nothing, and clicks count for nothing. The message after it
// stands without the wait cursor and the notice until the user answers it, as does any other
// the program shows as the work ends. A print that lets the windows run between its pages takes
// what the user does meanwhile at once, and prints on unchanged.
#include "tests/programs/OnADisplay.h"
#include "tests/support/AddressDatabase.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/TestBase.h"
#include "tests/support/UserActions.h"
#include "tests/support/WatchingSurface.h"

#include "orbendal/app/ProgramRegistry.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Startup.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/styles/dbselect.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseCompaction.h"
#include "platform/db/FileCheck.h"
#include "platform/forms/Application.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/QtDialogs.h"
#include "platform/print/Printer.h"
#include "platform/system/ProfileFile.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"
#include "velmora/core/Velmora.h"
#include "velmora/labels/etiquet.h"
#include "velmora/mainwindow/Hauptmaske.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <private/qthread_p.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <thread>
#include <xcb/xcb.h>

namespace {

using namespace plat::forms;
using namespace suite::test::actions;
using plat::db::DatabaseCompaction;
using suite::test::XUser;

// What the user has seen and done, taken at the work's first step and at each question.
struct Seen {
    bool atWork = false;
    bool noticeShown = false;
    double noticeInk = 0;   // of the notice's drawing, the part on the screen
    double questionInk = 1; // of the closed question's picture, the part still on the screen
    bool waitCursor = false;
    QStringList buttonsOn;     // buttons shown as if a click on them counted
    QStringList questions;     // the text of each message box, and whether it stood free of the
    QList<bool> questionFree;  // wait cursor and the notice
    QStringList shownWith;     // how the program stood when each came (see program_)
    QList<bool> answeredShown; // each box a Return answered: whether it was the user's Return,
                               // typed once the box stood on the screen
    QStringList windowsShown;  // other windows shown once the work began
    bool clickCovered = false; // the notice lay over the point clicked during the work
    QStringList leftStanding;  // questions that nothing answered, shut by the test
};

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An address file above the size the start reads whole, damaged in its text index where only
// a later check looks: the check of its pages (Header) or the index's own check (Content).
bool makeLargeDamagedAddressDb(const QString& path, suite::test::PagePart part) {
    if (!suite::test::makeGeneratedAddressDb(path, 12000))
        return false;
    sqlite3* db = nullptr;
    const bool typed =
        sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
        sqlite3_exec(db, "UPDATE Adressenstamm SET Typ = '1000000'", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return typed && QFileInfo(path).size() > plat::db::FileCheck::kSmallFileBytes &&
           suite::test::damageLeafPageOf(path, "%\\_data", part);
}

// The calls handed to the window's thread that wait there for it to take events again (work
// beside the window hands over its result so).
int callsQueued() {
    QThreadData* data = QThreadData::get2(QCoreApplication::instance()->thread());
    const QMutexLocker lock(&data->postEventList.mutex);
    int calls = 0;
    for (const QPostEvent& posted : data->postEventList)
        calls += posted.event && posted.event->type() == QEvent::MetaCall ? 1 : 0;
    return calls;
}

// Sees what reaches the program while it runs, without changing it.
class EventsSeen : public QObject {
public:
    std::function<void(QObject*, QEvent*)> see;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        see(watched, event);
        return false;
    }
};

class WaitOnADisplay : public suite::test::TestBase {
protected:
    void SetUp() override {
        if (const QString missing = suite::test::displayMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        TestBase::SetUp();
        forms().setDialogs(std::make_unique<QtDialogs>());
        ASSERT_TRUE(user_.isOpen());
        // Each message box as it shows, and each Return the program takes (the user's next is
        // typed only then).
        eventsSeen_.see = [this](QObject* watched, QEvent* event) {
            if (auto* box = qobject_cast<QMessageBox*>(watched); box && event->type() == QEvent::Show)
                noteQuestion(*box);
            else if (auto* w = qobject_cast<QWidget*>(watched);
                     w && w->isWindow() && event->type() == QEvent::Show && seen_.atWork)
                seen_.windowsShown << w->objectName();
            if (event->type() != QEvent::KeyPress)
                return;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return;
            returnPending_ = false;
            auto* widget = qobject_cast<QWidget*>(watched);
            if (auto* box = widget ? qobject_cast<QMessageBox*>(widget->window()) : nullptr;
                box && box != answered_) {
                answered_ = box;
                seen_.answeredShown << (box == returnFor_ && box->windowHandle() &&
                                        box->windowHandle()->isExposed());
            }
        };
        qApp->installEventFilter(&eventsSeen_);
    }
    void releaseProgramState() override {
        if (reset_)
            reset_();
    }

    // The address book on its file velmora.mdb holding rows.
    void startAddressBook(const QList<suite::test::Row>& rows) {
        startAddressBook(
            [&rows](const QString& path) { return bool(suite::test::makeAddressDb(path, rows)); });
    }
    // The address book on its file velmora.mdb: two entries, or the file made by makeFile.
    void startAddressBook(const std::function<bool(const QString&)>& makeFile = {}) {
        reset_ = [] { velmora::ProgramRegistry::reset(); };
        forms().setTitle(QStringLiteral("Velmora"));
        velmora::ProgramRegistry::install(forms());
        velmora::vm().WorkDir = workDir();
        ASSERT_TRUE(velmora::ProgramFolder::prepare(QString()));
        ASSERT_TRUE(makeFile ? makeFile(work("velmora.mdb"))
                             : bool(suite::test::makeAddressDb(
                                   work("velmora.mdb"), {{{"Nachname", "Abel"}, {"Typ", "1000000"}},
                                                         {{"Nachname", "Berg"}, {"Typ", "1000000"}}})));
        for (const auto& [key, value] :
             {std::pair{"Workdir", workDir()}, std::pair{"Filename", QStringLiteral("velmora.mdb")}})
            plat::sys::ProfileFile::writeString(QStringLiteral("VELMORA.INI"), QStringLiteral("Databases"),
                                                QString::fromLatin1(key), value);
        velmora::ProgramWindows windows;
        ASSERT_EQ(velmora::Main(windows), velmora::StartupResult::Running);
    }

    void startPlanner() {
        reset_ = [] { orbendal::ProgramRegistry::reset(); };
        orbendal::ProgramRegistry::install(forms());
        plat::sys::ProfileFile::writeString(QStringLiteral("Plenvo.INI"), QStringLiteral("Databases"),
                                            QStringLiteral("Workdir"), workDir());
        for (const char* name : {"Plenvo.mdb", "Zweite.mdb"}) {
            auto db = plat::db::Database::createFromSchema(
                work(QString::fromLatin1(name)), QStringLiteral("DayEntryRecord"), QStringLiteral("Plenvo"));
            ASSERT_TRUE(db) << db.message().toStdString();
            db->close();
        }
        ASSERT_EQ(orbendal::Main(), orbendal::StartupResult::Running);
    }

    // The address book started and on the screen with "ab" typed into its search box, and
    // another file of twenty entries for its compaction (compactOther).
    void startAddressBookTyping() {
        ASSERT_NO_FATAL_FAILURE(startAddressBook());
        auto& hm = forms().get<velmora::Hauptmaske>();
        ASSERT_NO_FATAL_FAILURE(onTop(hm));
        ASSERT_NO_FATAL_FAILURE(makeOther([](const QString& path) {
            QList<suite::test::Row> rows;
            for (int i = 0; i < 20; ++i)
                rows << suite::test::Row{{"Nachname", QStringLiteral("Name %1").arg(i)}, {"Typ", "1000000"}};
            return bool(suite::test::makeAddressDb(path, rows));
        }));
        clickThroughServer(*hm.Text1.widget());
        user_.type(QStringLiteral("ab"));
        ASSERT_TRUE(waitFor([&] { return hm.Text1.text() == QStringLiteral("ab"); }))
            << hm.Text1.text().toStdString();
    }

    // The other file the address book compacts, in a folder of its own.
    void makeOther(const std::function<bool(const QString&)>& make) {
        other_ = workDir() + QStringLiteral("/andere/Adressen.mdb");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(other_).path()));
        ASSERT_TRUE(make(other_));
    }

    // The address book compacts that file, chosen from its menu, the user answering each
    // question (answerQuestions); what the user does at the work's first step.
    void compactOther(const std::function<void(DatabaseCompaction::Step)>& atStep) {
        answerQuestions(other_);
        const DatabaseCompaction::AtStep step(atStep);
        choose(forms().get<velmora::Hauptmaske>().ctl<Menu>(QStringLiteral("compactar")));
    }

    // The planner's database chooser on the screen, reached from the settings, and its button
    // "Kompaktieren".
    void chooserOnTop(QWidget*& button) {
        auto& hm = *forms().peek<orbendal::Hauptmaske>();
        clickOn(hm.menubotao(1));
        clickOn(forms().get<orbendal::Styles>().dbselectButton);
        auto& chooser = forms().get<orbendal::dbselect>();
        // Where the notice does not cover it: the pointer rests on the chooser while the user
        // types (no window manager gives the keyboard back to it after the question).
        chooser.move(0, 0);
        ASSERT_NO_FATAL_FAILURE(onTop(chooser));
        button = chooser.Command4.widget();
    }

    // The window on the screen and the one the keyboard types into.
    static void onTop(QWidget& window) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A click of the user's on the widget, through the X server.
    void clickThroughServer(QWidget& widget, QPoint at = {}) {
        user_.click(widget.mapToGlobal(at.isNull() ? widget.rect().center() : at));
    }

    // The user answers each question as it comes: a file dialog with the path typed once and
    // Return when its line shows it, a message box with Return, on the keyboard, each once it
    // stands on the screen and has the keyboard. The picture of the question is taken before it
    // closes. On a busy machine the program may take its keys later than the next look: nothing
    // more is typed until the last Return reached it, and the file dialog's completion list,
    // which takes a Return of its own, gets another. A question that stands half a minute
    // (the program took no key of the user's) is noted and shut by the test.
    void answerQuestions(const QString& path) {
        answering_.setInterval(20);
        QObject::connect(&answering_, &QTimer::timeout, [this, path] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != standing_) {
                standing_ = modal;
                standingFor_.start();
            } else if (modal && standingFor_.hasExpired(30000)) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                seen_.leftStanding << (box ? box->text() : modal->objectName());
                standing_ = nullptr;
                lastQuestion_ = nullptr;
                returnPending_ = false;
                // Shut without a close event, which may be what keeps it standing.
                modal->hide();
                return;
            }
            if (returnPending_ || !modal || !modal->isActiveWindow() || !modal->windowHandle()->isExposed())
                return;
            // Seen once drawn: the next look answers.
            if (modal != lastQuestion_) {
                lastQuestion_ = modal;
                return;
            }
            questionRect_ = modal->frameGeometry();
            questionShot_ = user_.screen(questionRect_);
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                lastQuestion_ = nullptr;
                returnFor_ = box;
                typeReturn();
            } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                auto* line = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (line && line->text() == path)
                    typeReturn();
                else if (typedInto_ != files)
                    user_.type(path);
                typedInto_ = files;
            }
        });
        answering_.start();
    }

    void typeReturn() {
        returnPending_ = true;
        user_.type(QStringLiteral("\n"));
    }

    void noteQuestion(const QMessageBox& box) {
        seen_.questions << box.text();
        const Form* notice = forms().loadedByName(QStringLiteral("Message"));
        seen_.questionFree << (!QApplication::overrideCursor() && !(notice && notice->isShown()));
        seen_.shownWith << (program_ ? program_() : QString());
    }

    // At the work's first step: what the screen shows, then keys typed on the keyboard, a
    // click at clickAt (screen coordinates, none when null) and the close request of the
    // window closed (none when null).
    std::function<void(DatabaseCompaction::Step)> atWork(const QString& typed, QPoint clickAt = {},
                                                         const QWidget* closed = nullptr) {
        return [this, typed, clickAt, closed](DatabaseCompaction::Step step) {
            if (step != DatabaseCompaction::Step::Copied || seen_.atWork)
                return;
            seen_.atWork = true;
            const QCursor* cursor = QApplication::overrideCursor();
            seen_.waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
            if (Form* notice = forms().loadedByName(QStringLiteral("Message")); notice && notice->isShown()) {
                seen_.noticeShown = true;
                seen_.noticeInk =
                    suite::test::inkShown(notice->grab().toImage(), user_.screen(notice->geometry()));
                seen_.clickCovered = notice->frameGeometry().contains(clickAt);
            }
            seen_.questionInk = suite::test::inkShown(questionShot_, user_.screen(questionRect_));
            for (Form* f : forms().forms())
                for (Control* c : f->controls())
                    if (auto* b = qobject_cast<QAbstractButton*>(c->widget());
                        b && f->isShown() && b->isVisible() && b->isEnabled())
                        seen_.buttonsOn << f->formName() + QLatin1Char('.') + c->fullName();
            user_.type(typed);
            if (!clickAt.isNull())
                user_.click(clickAt);
            if (closed)
                user_.askToClose(closed->winId());
        };
    }

    // The events the program has before it, until the condition holds or ten seconds passed.
    static bool waitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i)
            QTest::qWait(20);
        return done();
    }

    void expectShownFromTheStart() {
        ASSERT_TRUE(seen_.atWork);
        EXPECT_TRUE(seen_.waitCursor);
        EXPECT_TRUE(seen_.noticeShown);
        EXPECT_GT(seen_.noticeInk, 0.9) << "the notice is not drawn on the screen";
        EXPECT_LT(seen_.questionInk, 0.5) << "the closed question is still on the screen";
        EXPECT_TRUE(seen_.buttonsOn.isEmpty()) << seen_.buttonsOn.join(QStringLiteral(" ")).toStdString();
    }

    XUser user_;
    Seen seen_;
    std::function<QString()> program_; // noted with each question
    QTimer answering_;
    EventsSeen eventsSeen_;
    bool returnPending_ = false; // typed, not yet taken by the program
    QPointer<QMessageBox> answered_;
    QPointer<QMessageBox> returnFor_; // the box the user last typed a Return at
    QWidget* lastQuestion_ = nullptr;
    QPointer<QWidget> standing_; // the question up, and for how many looks
    QElapsedTimer standingFor_;
    QPointer<QFileDialog> typedInto_;
    QRect questionRect_;
    QImage questionShot_;
    std::function<void()> reset_;
    QString other_; // the address book's other file
};

struct Typing {
    const char* name;
    const char* typed; // during the work, after "ab"
    const char* box;   // what the search box holds afterwards
};

class TheAddressBooksCompaction : public WaitOnADisplay, public ::testing::WithParamInterface<Typing> {};

// The address book compacts another file chosen in its file dialog while the user types on
// into the search box: letters and spaces are text there, and the box holds all that was
// typed, in order; the message of the result waits for the user.
TEST_P(TheAddressBooksCompaction, KeepsWhatIsTypedIntoTheSearchBox) {
    const Typing& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startAddressBookTyping());
    auto& hm = forms().get<velmora::Hauptmaske>();

    compactOther(atWork(QString::fromLatin1(c.typed)));

    expectShownFromTheStart();
    EXPECT_TRUE(waitFor([&] { return hm.Text1.text() == QString::fromLatin1(c.box); }))
        << "typed during the work, the search box shows " << hm.Text1.text().toStdString();
    ASSERT_EQ(seen_.questions.size(), 1) << seen_.questions.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(seen_.questions[0].endsWith(QStringLiteral("wurde compaktiert.")))
        << seen_.questions[0].toStdString();
    EXPECT_TRUE(seen_.questionFree[0]);
    EXPECT_EQ(seen_.answeredShown, QList<bool>({true}));
}

INSTANTIATE_TEST_SUITE_P(WaitOnADisplay, TheAddressBooksCompaction,
                         ::testing::Values(Typing{"Letters", "xyz", "abxyz"},
                                           Typing{"Spaces", "el m", "abel m"}),
                         [](const auto& info) { return std::string(info.param.name); });

// During the address book's compaction the user types the rest of a name and Return into the
// search box: the letters stay in the box, the Return counts for nothing (no search runs), and
// the message of the result stands until the user's Return typed once it is on the screen.
TEST_F(WaitOnADisplay, AReturnDuringTheAddressBooksCompactionLeavesItsResultStanding) {
    ASSERT_NO_FATAL_FAILURE(startAddressBookTyping());
    auto& hm = forms().get<velmora::Hauptmaske>();

    compactOther(atWork(QStringLiteral("el\n")));

    expectShownFromTheStart();
    EXPECT_TRUE(seen_.leftStanding.isEmpty()) << seen_.leftStanding.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(seen_.windowsShown.isEmpty()) << seen_.windowsShown.join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(seen_.questions.size(), 1) << seen_.questions.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(seen_.questions[0].endsWith(QStringLiteral("wurde compaktiert.")))
        << seen_.questions[0].toStdString();
    EXPECT_EQ(seen_.answeredShown, QList<bool>({true}));
    EXPECT_TRUE(waitFor([&] { return hm.Text1.text() == QStringLiteral("abel"); }))
        << "the search box shows " << hm.Text1.text().toStdString();
}

// The program's own messages from the window system, as they come out of its queue.
class NativeSeen : public QAbstractNativeEventFilter {
public:
    explicit NativeSeen(std::function<void(const xcb_generic_event_t&)> see) : see_(std::move(see)) {
        qApp->installNativeEventFilter(this);
    }
    ~NativeSeen() override { qApp->removeNativeEventFilter(this); }
    NativeSeen(const NativeSeen&) = delete;
    NativeSeen& operator=(const NativeSeen&) = delete;

protected:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == QByteArrayLiteral("xcb_generic_event_t"))
            see_(*static_cast<const xcb_generic_event_t*>(message));
        return false;
    }

private:
    std::function<void(const xcb_generic_event_t&)> see_;
};

// The user answers the result's message with a Return the moment it stands, while the program
// still takes in what was typed during the work: the Return comes behind the end of that, and
// the message, answered, goes and is not shown again.
TEST_F(WaitOnADisplay, AResultAnsweredTheMomentItStandsIsAnsweredOnce) {
    ASSERT_NO_FATAL_FAILURE(startAddressBookTyping());
    // Where the take-in of the typed input ends: a message the program sends itself through the
    // server, which the user's Return typed now comes behind. Seen before the program sees it:
    // watched from the moment the result shows, after the program began watching.
    const auto mark = quint32(user_.atom("_PLAT_TYPED_AHEAD_MARK"));
    bool typed = false;
    std::unique_ptr<NativeSeen> endOfTakeIn;
    const auto result = [](QObject* o) {
        auto* box = qobject_cast<QMessageBox*>(o);
        return box && box->isVisible() && box->text().endsWith(QStringLiteral("wurde compaktiert."))
                   ? box
                   : nullptr;
    };
    EventsSeen resultShows;
    resultShows.see = [&](QObject* watched, QEvent* event) {
        if (event->type() != QEvent::Show || endOfTakeIn || !result(watched))
            return;
        endOfTakeIn = std::make_unique<NativeSeen>([&](const xcb_generic_event_t& seen) {
            QMessageBox* box = result(QApplication::activeModalWidget());
            if (typed || (seen.response_type & 0x7f) != XCB_CLIENT_MESSAGE || !box ||
                reinterpret_cast<const xcb_client_message_event_t&>(seen).type != mark)
                return;
            typed = true;
            returnFor_ = box;
            typeReturn();
            // The program's connection has the Return behind the message before it goes on.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        });
    };
    qApp->installEventFilter(&resultShows);

    compactOther(atWork(QString()));
    qApp->removeEventFilter(&resultShows);
    endOfTakeIn.reset();

    expectShownFromTheStart();
    EXPECT_TRUE(typed) << "no Return typed as the result stood";
    EXPECT_TRUE(seen_.leftStanding.isEmpty()) << seen_.leftStanding.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(seen_.questions.size(), 1) << seen_.questions.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(seen_.answeredShown, QList<bool>({true}));
}

// A click on ">" during the address book's compaction counts for nothing: the entry shown
// stays, when the message of the result comes and after it.
TEST_F(WaitOnADisplay, AClickDuringTheAddressBooksCompactionCountsForNothing) {
    ASSERT_NO_FATAL_FAILURE(startAddressBookTyping());
    auto& hm = forms().get<velmora::Hauptmaske>();
    program_ = [&] { return QStringLiteral("entry %1").arg(hm.LaufendeNummer.caption()); };
    const QString untouched = program_();
    QWidget& next = *hm.ctl<Control>(QStringLiteral("EinznachHinten")).widget();

    compactOther(atWork(QString(), next.mapToGlobal(next.rect().center())));

    expectShownFromTheStart();
    EXPECT_FALSE(seen_.clickCovered) << "the notice lay over the button clicked";
    ASSERT_EQ(seen_.questions.size(), 1) << seen_.questions.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(seen_.shownWith[0], untouched);
    EXPECT_EQ(program_(), untouched);
}

// The close box of the address book's main window, clicked during its compaction, counts for
// nothing: the program goes on, asking nothing more than the message of the result.
TEST_F(WaitOnADisplay, ACloseRequestDuringTheAddressBooksCompactionCountsForNothing) {
    ASSERT_NO_FATAL_FAILURE(startAddressBookTyping());
    auto& hm = forms().get<velmora::Hauptmaske>();

    compactOther(atWork(QString(), {}, &hm));

    expectShownFromTheStart();
    EXPECT_EQ(seen_.questions.size(), 1) << seen_.questions.join(QStringLiteral(" | ")).toStdString();
    ASSERT_FALSE(forms().ended());
    EXPECT_TRUE(hm.isShown());
}

// "Serienbrief Drucken" of three hundred entries lets the windows run between its pages; the
// user types on into the search box and clicks ">" meanwhile, on the keyboard and the mouse:
// every entry is printed once and in its order, the letters reach the search box, and the
// window shows the entry the click took it to.
TEST_F(WaitOnADisplay, TypingAndClickingWhileTheLabelListPrints) {
    QList<suite::test::Row> rows;
    QStringList names;
    for (int i = 1; i <= 300; ++i) {
        names << QStringLiteral("Name%1").arg(i, 3, 10, QLatin1Char('0'));
        rows << suite::test::Row{{"Nachname", names.back()}, {"Typ", "1000000"}};
    }
    ASSERT_NO_FATAL_FAILURE(startAddressBook(rows));
    auto& hm = forms().get<velmora::Hauptmaske>();
    ASSERT_NO_FATAL_FAILURE(onTop(hm));
    clickThroughServer(*hm.Text1.widget());
    user_.type(QStringLiteral("ab"));
    ASSERT_TRUE(waitFor([&] { return hm.Text1.text() == QStringLiteral("ab"); }))
        << hm.Text1.text().toStdString();
    QWidget& next = *hm.ctl<Control>(QStringLiteral("EinznachHinten")).widget();
    // Each label names its entry, as a layout file would set it.
    forms()
        .get<velmora::etiquet>()
        .ctl<ComboBox>(QStringLiteral("Combo1"), 0)
        .setText(QStringLiteral("Nachname"));

    // The keys and the click as the program takes them, wherever they go.
    bool typed = false, clicked = false, acted = false;
    EventsSeen taken;
    taken.see = [&](QObject*, QEvent* event) {
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Z)
            typed = true;
        else if (event->type() == QEvent::MouseButtonRelease && acted)
            clicked = true;
    };
    qApp->installEventFilter(&taken);
    auto surface = std::make_unique<suite::test::WatchingSurface>();
    auto* printer = surface.get();
    bool inTime = false;
    surface->onPage = [&] {
        if (!acted) {
            acted = true;
            user_.type(QStringLiteral("xyz"));
            clickThroughServer(next);
            return;
        }
        // The next pages wait a moment each until the program has taken them between two pages.
        if (!typed || !clicked)
            QThread::msleep(10);
        else
            inTime = true;
    };
    plat::print::installPrinter(std::move(surface));

    answerQuestions(QString());
    choose(hm.ctl<Menu>(QStringLiteral("malaprint")));
    qApp->removeEventFilter(&taken);
    QStringList labels;
    static const QRegularExpression name(QStringLiteral("Name\\d{3}"));
    if (printer->documents().size() == 1)
        for (const auto& page : printer->documents().front())
            for (const auto& text : page.texts())
                for (const auto& m : name.globalMatch(text.text))
                    labels << m.captured();
    plat::print::installPrinter(nullptr);

    ASSERT_TRUE(inTime) << "the keys and the click came after the print";
    ASSERT_EQ(seen_.questions, QStringList{QStringLiteral("Aktuelle Einträge drucken ?")});
    EXPECT_EQ(labels, names) << "not every entry once and in its order";
    EXPECT_EQ(hm.Text1.text(), QStringLiteral("abxyz")) << "the letters typed during the print";
    EXPECT_EQ(hm.LaufendeNummer.caption().trimmed(), "2") << "the window moved by the print";
}

// The planner compacts its file from the database chooser, "Kompaktieren" clicked and its
// question answered, while the user moves on from the button with the tab key.
TEST_F(WaitOnADisplay, ThePlannersCompaction) {
    ASSERT_NO_FATAL_FAILURE(startPlanner());
    QWidget* button = nullptr;
    ASSERT_NO_FATAL_FAILURE(chooserOnTop(button));
    auto& chooser = *forms().peek<orbendal::dbselect>();

    answerQuestions(QString());
    const DatabaseCompaction::AtStep step(atWork(QStringLiteral("\t")));
    clickThroughServer(*button);
    ASSERT_TRUE(waitFor([&] { return seen_.questions.size() == 2; }))
        << seen_.questions.join(" | ").toStdString();

    expectShownFromTheStart();
    EXPECT_TRUE(waitFor([&] { return chooser.focusWidget() && chooser.focusWidget() != button; }))
        << "the tab key typed during the work left the focus on the button";
    EXPECT_TRUE(seen_.questions[1].contains(QStringLiteral("wurde erfolgreich kompaktiert !")))
        << seen_.questions[1].toStdString();
    EXPECT_TRUE(seen_.questionFree[1]);
}

// A Return typed during the planner's compaction, started with the focus on "Kompaktieren",
// presses nothing and answers nothing: the question comes once, the file is compacted once,
// its backup stays the file as it was before, and the message of the result stands until the
// user's Return typed once it is on the screen.
TEST_F(WaitOnADisplay, AReturnDuringThePlannersCompactionLeavesItsResultStanding) {
    ASSERT_NO_FATAL_FAILURE(startPlanner());
    QWidget* button = nullptr;
    ASSERT_NO_FATAL_FAILURE(chooserOnTop(button));
    const QString backup = DatabaseCompaction::backupName(work(QStringLiteral("Plenvo.mdb")));
    int compactions = 0;
    QByteArray backupMade;
    const auto seeWork = atWork(QStringLiteral("\n"));
    const DatabaseCompaction::AtStep step([&](DatabaseCompaction::Step at) {
        seeWork(at);
        compactions += at == DatabaseCompaction::Step::Copied ? 1 : 0;
        if (at == DatabaseCompaction::Step::BackupKept && backupMade.isEmpty())
            backupMade = bytesOf(backup);
    });

    answerQuestions(QString());
    clickThroughServer(*button);
    ASSERT_TRUE(waitFor([&] {
        return seen_.questions.size() >= 2 && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    })) << seen_.questions.join(" | ").toStdString();

    expectShownFromTheStart();
    EXPECT_TRUE(seen_.leftStanding.isEmpty()) << seen_.leftStanding.join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(seen_.questions.size(), 2) << seen_.questions.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(seen_.questions[1].contains(QStringLiteral("wurde erfolgreich kompaktiert !")))
        << seen_.questions[1].toStdString();
    EXPECT_EQ(seen_.answeredShown, QList<bool>({true, true}));
    EXPECT_EQ(compactions, 1);
    EXPECT_FALSE(backupMade.isEmpty());
    EXPECT_TRUE(bytesOf(backup) == backupMade) << "the backup was replaced";
}

// A Return typed during the address book's compaction of a damaged file answers nothing: the
// failure's message stands on the screen until the user's Return typed once it is there.
TEST_F(WaitOnADisplay, AReturnDuringAFailedCompactionLeavesTheFailureStanding) {
    ASSERT_NO_FATAL_FAILURE(startAddressBook());
    auto& hm = forms().get<velmora::Hauptmaske>();
    ASSERT_NO_FATAL_FAILURE(onTop(hm));
    ASSERT_NO_FATAL_FAILURE(
        makeOther([](const QString& path) { return suite::test::makeDamagedAddressDb(path); }));
    clickThroughServer(*hm.Text1.widget());
    ASSERT_TRUE(waitFor([&] { return hm.Text1.widget()->hasFocus(); }));
    // The damage ends the work before a step of it: the user types as its notice comes up.
    bool typed = false;
    EventsSeen noticeShown;
    noticeShown.see = [&](QObject* watched, QEvent* event) {
        if (event->type() == QEvent::Show && !typed &&
            watched == forms().loadedByName(QStringLiteral("Message"))) {
            typed = true;
            user_.type(QStringLiteral("\n"));
        }
    };
    qApp->installEventFilter(&noticeShown);

    compactOther([](DatabaseCompaction::Step) {});
    qApp->removeEventFilter(&noticeShown);

    ASSERT_TRUE(typed);
    EXPECT_TRUE(seen_.leftStanding.isEmpty()) << seen_.leftStanding.join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(seen_.questions.size(), 1) << seen_.questions.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(seen_.questions[0].contains(QStringLiteral("wurde nicht compaktiert")) &&
                seen_.questions[0].contains(QStringLiteral("beschädigt")))
        << seen_.questions[0].toStdString();
    EXPECT_TRUE(seen_.questionFree[0]);
    EXPECT_EQ(seen_.answeredShown, QList<bool>({true}));
}

struct LateDamage {
    const char* name;
    plat::db::FileCheck::Hold::At heldAt; // where the open file's check waits for the compaction
    suite::test::PagePart damaged;        // where its text index is damaged
};

class ADamageFoundDuringACompaction : public WaitOnADisplay,
                                      public ::testing::WithParamInterface<LateDamage> {};

// The check of the open file beside the window finds it damaged while the address book compacts
// another file, and hands its verdict over as the work ends: the damage's message stands on the
// screen, takes the user's Return typed once it is there, and closes; the result's message
// follows and is answered so too. Nothing stands unanswered.
TEST_P(ADamageFoundDuringACompaction, IsAnsweredByTheUser) {
    const LateDamage& c = GetParam();
    plat::db::FileCheck::Hold hold(c.heldAt);
    ASSERT_NO_FATAL_FAILURE(
        startAddressBook([&](const QString& path) { return makeLargeDamagedAddressDb(path, c.damaged); }));
    auto& hm = forms().get<velmora::Hauptmaske>();
    ASSERT_NO_FATAL_FAILURE(onTop(hm));
    ASSERT_NO_FATAL_FAILURE(
        makeOther([](const QString& path) { return suite::test::makeGeneratedAddressDb(path, 20); }));
    // The text index's own check comes once the window has the verdict of the pages.
    if (c.heldAt == plat::db::FileCheck::Hold::At::Indexes) {
        ASSERT_TRUE(waitFor([] { return velmora::vm().AddressFileCheck.checkingIndexes(); }));
    }
    ASSERT_TRUE(hold.waitForCheck()) << "the open file's check runs";
    bool handedOver = false;
    const auto seeWork = atWork(QString());
    compactOther([&](DatabaseCompaction::Step step) {
        const bool first = !seen_.atWork;
        seeWork(step);
        if (!first || !seen_.atWork)
            return;
        // The check ends while the work runs: its verdict waits for the window.
        const int queued = callsQueued();
        hold.release();
        for (int i = 0; i < 6000 && !handedOver; ++i) {
            handedOver = callsQueued() > queued;
            if (!handedOver)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    ASSERT_TRUE(handedOver) << "the check handed nothing over during the work";
    ASSERT_TRUE(waitFor([&] { return seen_.questions.size() >= 2 && !QApplication::activeModalWidget(); }))
        << seen_.questions.join(QStringLiteral(" | ")).toStdString();

    EXPECT_TRUE(seen_.leftStanding.isEmpty()) << seen_.leftStanding.join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(seen_.questions.size(), 2) << seen_.questions.join(QStringLiteral(" | ")).toStdString();
    const QString damage = QStringLiteral("ist beschädigt. Einträge können nicht geändert werden");
    EXPECT_TRUE(seen_.questions[0].contains(damage) || seen_.questions[1].contains(damage))
        << seen_.questions.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(seen_.questions[0].endsWith(QStringLiteral("wurde compaktiert.")) ||
                seen_.questions[1].endsWith(QStringLiteral("wurde compaktiert.")))
        << seen_.questions.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(seen_.answeredShown, QList<bool>({true, true}));
}

INSTANTIATE_TEST_SUITE_P(
    WaitOnADisplay, ADamageFoundDuringACompaction,
    ::testing::Values(LateDamage{"ByTheCheckOfItsPages", plat::db::FileCheck::Hold::At::Verdict,
                                 suite::test::PagePart::Header},
                      LateDamage{"ByTheTextIndexsOwnCheck", plat::db::FileCheck::Hold::At::Indexes,
                                 suite::test::PagePart::Content}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
