/*
 * Drives the quick search window from the main window and checks which field a key searches, how a
 * typed number jumps to an entry, what the window remembers and which hits reach the result list.
 * The windows are modal, so a test first queues a handler per expected window, in the order they
 * will open, and then triggers the search, which runs the handlers. What the windows showed is
 * captured inside the handlers; the outcome is read afterwards from the main window and vm().
 */
#include "tests/velmora/search/SearchFixture.h"

#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "velmora/core/Velmora.h"
#include "velmora/search/Schnellsuchen.h"
#include "velmora/search/Suchergebnis.h"
#include "velmora/settings/Message.h"

namespace velmora::test {

using namespace plat::forms;

namespace {

class OneFieldSearchTest : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        openFixture();
        // Entry 1 is current after openFixture, so starting from 2 lets the checks tell a kept
        // entry from a fall back to the first.
        showEntry(2);
    }
    // The quick search window answered by typing a term and pressing a key in it.
    void quick(const QString& term, Qt::Key k) {
        // The handler runs only when search() opens the window, after quick() has returned, so
        // term and key are captured by value; a reference to term would dangle by then.
        dialogs().onModal(QStringLiteral("Schnellsuchen"), [term, k](Form& f) {
            auto& q = static_cast<Schnellsuchen&>(f);
            // The window can open already filled, so the box is emptied first. Typing an empty
            // term changes nothing by itself and would leave the old text to be searched.
            q.Suchbegriff.setText({});
            typeInto(q.Suchbegriff, term);
            typeKey(q.Suchbegriff, k);
        });
    }
    // Queues one more showing of the window and ends it with Escape. A search without a hit needs
    // this as its last answer, because the window comes back after the notice.
    void quickCancel() {
        dialogs().onModal(QStringLiteral("Schnellsuchen"), [](Form& f) {
            typeKey(*f.control(QStringLiteral("Suchbegriff")), Qt::Key_Escape);
        });
    }
    // The not-found notice closes itself when its second is over.
    void noticeTimesOut(QString* text = nullptr) {
        // The text is read before the timers tick, because the tick ends the notice. The string
        // behind the pointer must live until the search has run.
        dialogs().onModal(QStringLiteral("Message"), [this, text](Form& f) {
            if (text)
                *text = static_cast<Message&>(f).label1.caption();
            forms().tickTimers();
        });
    }
    // F6 in the main window's box opens the quick search; the same key inside that window chooses
    // the field STRASSE.
    void search() { typeKey(hm().Text1, Qt::Key_F6); }
};

} // namespace

// Each function key chooses its field; a term no entry has shows which field was searched
// and brings the quick search window back.
TEST_F(OneFieldSearchTest, FunctionKeysChooseTheirFields) {
    const struct {
        Qt::Key key;
        const char* notice;
    } cases[] = {{Qt::Key_F2, "VORNAME"},
                 {Qt::Key_F3, "NACHNAME"},
                 {Qt::Key_F4, "FIRMA"},
                 {Qt::Key_F5, "SCHLUESSEL"},
                 {Qt::Key_F6, "STRASSE"},
                 {Qt::Key_F7, "TELEFON"},
                 {Qt::Key_F8, "TELEFAX"},
                 {Qt::Key_F9, "STAATSREGISTER"},
                 {Qt::Key_F10, "FIRMENREGISTERNUMMER"},
                 {Qt::Key_F11, "PASSPORTNUMMER"},
                 {Qt::Key_F12, "POSTFACH"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        QString notice;
        // Three windows follow each other here: the quick search, the notice, and the quick search
        // again. The handlers must be queued in that order.
        quick(QStringLiteral("qqq"), c.key);
        noticeTimesOut(&notice);
        quickCancel();
        search();
        // The notice shows the term in capitals, so the typed "qqq" comes back as "QQQ...".
        EXPECT_EQ(notice, QStringLiteral("Suchtext  QQQ...  im Feld  ") + QString::fromLatin1(c.notice) +
                              QStringLiteral("\r  nicht gefunden !"));
        // The chosen field must not outlive its search, or the key of one round could carry over
        // into the next.
        EXPECT_EQ(vm().SearchField, 0);
        EXPECT_EQ(hm().LaufendeNummer.caption(), QStringLiteral("2"));
        EXPECT_EQ(main("NachAdresseSuchen").mousePointer(), vbArrow);
        EXPECT_EQ(dialogs().pending(), 0);
    }
}

TEST_F(OneFieldSearchTest, NotFoundNoticeNamesPictureAndValueFields) {
    // These two fields are chosen by button number instead of a function key. Their notices also
    // differ in spacing: three blanks before the field name and one after the line break, where
    // the others have two and two.
    const struct {
        int button;
        const char* text;
    } cases[] = {{16, "Suchtext  QQQ...  im Feld   Bild\r nicht gefunden !"},
                 {20, "Suchtext  QQQ...  im Feld   Wert\r nicht gefunden !"}};
    for (const auto& c : cases) {
        QString notice;
        // A lambda cannot capture a member of c by its name, so the number is copied into a local
        // first.
        const int button = c.button;
        dialogs().onModal(QStringLiteral("Schnellsuchen"), [button](Form& f) {
            auto& q = static_cast<Schnellsuchen&>(f);
            q.Suchbegriff.setText(QStringLiteral("qqq"));
            clickOn(q.Command1(button));
        });
        noticeTimesOut(&notice);
        quickCancel();
        clickOn(main("NachAdresseSuchen"));
        EXPECT_EQ(notice, QString::fromUtf8(c.text));
    }
}

// The running-number button and Enter show exactly the entry with that number; any other
// term is refused with the program's message and the window stays open.
TEST_F(OneFieldSearchTest, RunningNumberJumpShowsExactlyThatEntry) {
    // The fixture has entries 1 to 123. "12" must not land on 120 or 123, which begin alike; " 123
    // " shows that blanks around the number are ignored, while "1 2" with one inside is refused;
    // "999" is a proper number that no entry has.
    const struct {
        const char* term;
        const char* shown; // "" = refused
    } cases[] = {{"12", "12"}, {"120", "120"}, {" 123 ", "123"}, {"1", "1"},  {"", ""},    {"x", ""},
                 {"12a", ""},  {"1 2", ""},    {"12'", ""},      {"999", ""}, {"-12", ""}, {"1*", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        // An accepted term of the round before has moved the current entry, so each round starts
        // from 2 again.
        showEntry(2);
        const bool refused = !*c.shown;
        // Capturing by reference works here because search() runs the handler within the same
        // round, while c and refused still exist.
        dialogs().onModal(QStringLiteral("Schnellsuchen"), [&](Form& f) {
            auto& q = static_cast<Schnellsuchen&>(f);
            q.Suchbegriff.setText(QString::fromUtf8(c.term));
            // The answer must be queued before Return is pressed, since the message box comes up
            // while that key is being handled.
            if (refused)
                dialogs().answerMsgBox(vbOK, QStringLiteral("Eintrag exsitiert nicht !"));
            typeKey(q.Suchbegriff, Qt::Key_Return);
            if (refused) {
                EXPECT_TRUE(q.isShown());
                typeKey(q.Suchbegriff, Qt::Key_Escape);
            }
        });
        search();
        EXPECT_EQ(hm().LaufendeNummer.caption(), refused ? QStringLiteral("2") : QString::fromUtf8(c.shown));
        EXPECT_EQ(vm().SearchField, 0);
        // A jump and a cancel both unload the window, unlike a field choice, which only hides it.
        EXPECT_EQ(forms().peek<Schnellsuchen>(), nullptr);
        EXPECT_EQ(hm().Label9.caption(), QString(22, QLatin1Char(' ')));
        EXPECT_EQ(dialogs().pending(), 0);
    }
}

TEST_F(OneFieldSearchTest, WindowKeepsTermAndPlaceAcrossShowings) {
    // Setting 58 holds the top and 59 the left edge. The handler's move(900, 800) gives left
    // first, so 58 ends as "800" and 59 as "900".
    vm().Settings[58] = QStringLiteral("1500");
    vm().Settings[59] = QStringLiteral("2500");
    hm().Text1.setText(QStringLiteral("Mei"));
    dialogs().onModal(QStringLiteral("Schnellsuchen"), [](Form& f) {
        EXPECT_DOUBLE_EQ(f.top(), 1500);
        EXPECT_DOUBLE_EQ(f.left(), 2500);
        auto& q = static_cast<Schnellsuchen&>(f);
        EXPECT_EQ(q.Suchbegriff.text(), QStringLiteral("Mei"));
        // The term taken over from the main window is selected whole, all 3 characters of "Mei".
        EXPECT_EQ(q.Suchbegriff.selLength(), 3);
        f.move(900, 800);
        typeKey(q.Suchbegriff, Qt::Key_F3);
    });
    // F3 with "Mei" finds Meier, so the result list opens here instead of the not-found notice.
    dialogs().onModal(QStringLiteral("Suchergebnis"), [](Form& f) {
        typeKey(*f.control(QStringLiteral("Suchergebnisliste")), Qt::Key_Escape);
    });
    search();
    EXPECT_EQ(vm().Settings[58], QStringLiteral("800"));
    EXPECT_EQ(vm().Settings[59], QStringLiteral("900"));
    EXPECT_EQ(vm().LastQuickSearchTerm, QStringLiteral("Mei"));
    // A field choice only hid the window: it is where the user left it.
    ASSERT_NE(forms().peek<Schnellsuchen>(), nullptr);
    // The second showing reuses the hidden window at top 800. Escape then unloads it, which the
    // last check confirms.
    dialogs().onModal(QStringLiteral("Schnellsuchen"), [](Form& f) {
        EXPECT_DOUBLE_EQ(f.top(), 800);
        typeKey(*f.control(QStringLiteral("Suchbegriff")), Qt::Key_Escape);
    });
    search();
    EXPECT_EQ(forms().peek<Schnellsuchen>(), nullptr);
}

TEST_F(OneFieldSearchTest, F1ShowsTheKeyHelp) {
    dialogs().onModal(QStringLiteral("Schnellsuchen"), [this](Form& f) {
        // The help is a message box on top of the quick search, so its answer is queued before F1.
        // The window stays open behind it and has to be closed by its own button.
        dialogs().answerMsgBox(vbOK, QStringLiteral("F9 = Inscrição estadual"));
        typeKey(*f.control(QStringLiteral("Suchbegriff")), Qt::Key_F1);
        EXPECT_TRUE(f.isShown());
        clickOn(*f.control(QStringLiteral("abbruch")));
    });
    search();
    // Index 0 is the quick search window itself, so the help is the second thing asked.
    EXPECT_EQ(dialogs().asked()[1].prompt, Schnellsuchen::keyHelp());
}

TEST_F(OneFieldSearchTest, NothingWhilePrivacyScreenOrEmptyTable) {
    main("Bildschutz").setVisible(true);
    clickOn(main("NachAdresseSuchen"));
    EXPECT_TRUE(dialogs().asked().empty());
    // The privacy screen is lifted again so that only the empty table can hold back the second
    // search.
    main("Bildschutz").setVisible(false);

    openAddresses({});
    search();
    EXPECT_TRUE(dialogs().asked().empty());
    EXPECT_EQ(main("NachAdresseSuchen").mousePointer(), vbArrow);
}

// A term with a quote or a pattern character matches itself, at the start of the column.
TEST_F(OneFieldSearchTest, PrefixSearchListsTheHits) {
    // Case does not matter, umlauts included: "MÜ" finds Müller. "mei" finds Meier but not
    // Obermeier, which has it only further in. An empty term lists the entries that have a
    // company, here 2, 3, 4 and 123 in that order.
    const struct {
        const char* term;
        Qt::Key key;
        QStringList firstWords; // first part of each listed line
    } cases[] = {{"mei", Qt::Key_F3, {"Meier"}},
                 {"MÜ", Qt::Key_F3, {"Müller"}},
                 {"O'N", Qt::Key_F3, {"O'Neil"}},
                 {"Star*", Qt::Key_F4, {"Star*Bau"}},
                 {"", Qt::Key_F4, {"Müller & Söhne", "O'Neil Ltd", "Star*Bau", "Meier GmbH"}},
                 {"Mei", Qt::Key_F2, {"Meinrad"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        QStringList listed;
        QString caption;
        quick(QString::fromUtf8(c.term), c.key);
        dialogs().onModal(QStringLiteral("Suchergebnis"), [&](Form& f) {
            auto& r = static_cast<Suchergebnis&>(f);
            caption = r.caption();
            // The text before the first tab is the found value. A first-name search puts the whole
            // name there, "Meinrad Obermeier", so for F2 only its first word is kept; the end
            // index -1 keeps all words for the other keys.
            for (int i = 0; i < r.Suchergebnisliste.listCount(); ++i)
                listed << r.Suchergebnisliste.list(i)
                              .section(QLatin1Char('\t'), 0, 0)
                              .section(QLatin1Char(' '), 0, c.key == Qt::Key_F2 ? 0 : -1);
            EXPECT_EQ(r.Label6.caption(), QString::number(r.Suchergebnisliste.listCount()));
            clickOn(r.Command1);
        });
        search();
        EXPECT_EQ(listed, c.firstWords);
        EXPECT_TRUE(caption.startsWith(QStringLiteral("Ergebniss der Suche:  ") +
                                       QString::fromUtf8(c.term).toUpper() +
                                       QStringLiteral("...  im Feld  ")));
        // Closing the list without a choice must leave the window and AddressRs on the same entry,
        // since a later edit goes to the record AddressRs stands on.
        EXPECT_EQ(hm().LaufendeNummer.caption(), QStringLiteral("2"));
        EXPECT_EQ(vm().AddressRs.value(QStringLiteral("Laufendenummer")).toInt(), 2);
    }
}

} // namespace velmora::test
