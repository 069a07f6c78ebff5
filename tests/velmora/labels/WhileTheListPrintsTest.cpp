// The label list ("Serienbrief Drucken") gives the windows turns between its pages: what the
// user clicks, types or prints meanwhile changes nothing of the list, and the list moves no
// window of the user's.
#include "tests/support/WatchingSurface.h"
#include "tests/velmora/labels/LabelsFixture.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Menu.h"
#include "platform/print/Printer.h"
#include "velmora/labels/etiquet.h"

#include <QTimer>
#include <functional>
#include <map>

namespace velmora::test {
namespace {

using namespace plat::forms;

constexpr int kEntries = 300;

QString nameOf(int number) {
    return QStringLiteral("Name %1").arg(number, 3, 10, QLatin1Char('0'));
}

// Three hundred entries, one label a sheet with the entry's name on it; the print recorded,
// and what the user does as given pages begin.
class WhileTheListPrints : public LabelsTest {
protected:
    void SetUp() override {
        LabelsTest::SetUp();
        auto surface = std::make_unique<suite::test::WatchingSurface>();
        watching_ = surface.get();
        watching_->onPage = [this] {
            ++pages_;
            if (auto act = atPage_.find(pages_); act != atPage_.end())
                // The user's act comes in the list's next turn of the windows.
                QTimer::singleShot(0, act->second);
        };
        plat::print::installPrinter(std::move(surface));
        printer = watching_;
        QList<Row> rows;
        for (int i = 1; i <= kEntries; ++i)
            rows << Row{{"Nachname", nameOf(i)}, {"Typ", "1000000"}};
        openAddresses(rows);
        openLabels();
        for (const auto& [box, value] : {std::pair{"Quantidade", "1"},
                                         {"colunas", "1"},
                                         {"Text6", "0.5"},
                                         {"Text2", "3.8"},
                                         {"dishor", "0"}})
            set(box, QString::fromLatin1(value));
        labels().ctl<ComboBox>("Combo1", 0).setText("Nachname");
        labels().ctl<ComboBox>("Combo1", 1).setText("Leer");
        labels().ctl<ComboBox>("Combo1", 2).setText("Leer");
    }
    void TearDown() override {
        plat::print::installPrinter(nullptr);
        LabelsTest::TearDown();
    }

    // The name on each page of the one document printed.
    QStringList printedNames() const {
        QStringList names;
        if (watching_->documents().size() != 1)
            return names;
        for (const auto& page : watching_->documents().front())
            names << texts(page).join(QLatin1Char('|'));
        return names;
    }
    static QStringList everyName() {
        QStringList names;
        for (int i = 1; i <= kEntries; ++i)
            names << nameOf(i);
        return names;
    }

    suite::test::WatchingSurface* watching_ = nullptr;
    int pages_ = 0;
    std::map<int, std::function<void()>> atPage_;
};

// Two clicks on ">" and a word typed into the search box while the list prints: every entry
// once and in its order, the main window where the user's clicks took it, the word in its box.
TEST_F(WhileTheListPrints, ClicksAndTypingLeaveEveryEntryOnceAndTheTextInItsBox) {
    auto& next = hm().ctl<Control>(QStringLiteral("EinznachHinten"));
    atPage_[40] = [&] { clickOn(next); };
    atPage_[100] = [&] { typeInto(hm().Text1, QStringLiteral("xyz")); };
    atPage_[160] = [&] { clickOn(next); };
    printList();
    EXPECT_EQ(pages_, kEntries);
    EXPECT_EQ(printedNames(), everyName());
    EXPECT_EQ(hm().Text1.text(), "xyz");
    EXPECT_EQ(shown(), "3") << "the window moved by the print, not by the user's clicks";
    EXPECT_EQ(vm().AddressRs.value("Laufendenummer").toInt(), 3);
}

// The same list asked for again while it prints: the second says a print is running and prints
// nothing; the first is one document, whole.
TEST_F(WhileTheListPrints, AnotherPrintMeanwhileSaysAPrintIsRunningAndPutsNothingIntoIt) {
    atPage_[50] = [&] {
        dialogs().answerMsgBox(vbYes, "Aktuelle Einträge drucken ?");
        dialogs().answerMsgBox(vbOK, "Die Etiketten wurden nicht gedruckt: Es wird schon gedruckt. Bitte "
                                     "warten Sie, bis der Druck beendet ist.");
        choose(hm().ctl<Menu>(QStringLiteral("malaprint")));
    };
    printList();
    EXPECT_EQ(dialogs().pending(), 0) << "the second print did not say why it printed nothing";
    EXPECT_EQ(watching_->documents().size(), 1u);
    EXPECT_EQ(printedNames(), everyName());
}

} // namespace
} // namespace velmora::test
