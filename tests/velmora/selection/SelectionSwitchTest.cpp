/*
 * Tests the selection window, which narrows the main window's address list by conditions, and the
 * main window's state afterwards: the indicator, the labels, the entry shown and the order of the
 * list. The windows are modal, so a test hands its steps to useSelection, which queues them and
 * then clicks the button; addCondition queues the picker's steps in the same way. When
 * useSelection returns, the window is closed and the result can be checked. A parameterised suite
 * then stores an entry after a selection has ended in different ways.
 */
#include "platform/forms/Clipboard.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/UserActions.h"
#include "tests/velmora/selection/SelectionFixture.h"
#include "velmora/letters/mala.h"
#include "velmora/selection/Cidadefrm.h"
#include "velmora/selection/SelectionConditions.h"
#include "velmora/selection/Selektierung.h"

#include <QApplication>
#include <optional>

namespace velmora::test {

using namespace plat::forms;

class Selection : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        // Written before any picker opens. Ulm is offered here but occurs in no fixture entry,
        // which gives the tests a condition without a hit.
        writeBytes("Stadt.txt",
                   "\"Bonn\"\r\n\"K\xF6ln\"\r\n\"Celle\"\r\n\"Ulm\"\r\n\"B*n\"\r\n\"O'Hara\"\r\n");
        openFixture();
    }
    // In the selection window: click the column, choose the value in the picker.
    void addCondition(Selektierung& w, const QString& column, const QString& value, bool refused = false) {
        // The click on the column below opens the picker and does not return until it is closed,
        // so the steps inside it must be queued beforehand.
        dialogs().onModal(QStringLiteral("Cidadefrm"), [value](Form& f) {
            auto& picker = static_cast<Cidadefrm&>(f);
            const int row = rowOf(picker.List1, value);
            ASSERT_GE(row, 0) << value.toStdString();
            doubleClickRow(picker.List1, row);
        });
        // The refusal comes during that same click, after the value has been chosen, so its answer
        // is queued now as well.
        if (refused)
            dialogs().answerMsgBox(vbOK, "höchstens 30");
        const int row = rowOf(w.Datenfelder, column);
        ASSERT_GE(row, 0);
        clickRow(w.Datenfelder, row);
    }
    // Clicks the selection button; act works in the window the user sees.
    void useSelection(std::function<void(Selektierung&)> act) {
        dialogs().onModal(QStringLiteral("Selektierung"),
                          [act](Form& f) { act(static_cast<Selektierung&>(f)); });
        // Runs the whole visit: act is executed inside this call, and the call returns once the
        // window is closed.
        clickOn(mainCtl("Command3D23"));
    }
    Frame& indicator() { return hm().ctl<Frame>(QStringLiteral("Selektiert")); }
    QString label(const char* name) { return hm().ctl<Label>(QString::fromLatin1(name)).caption(); }
};

TEST_F(Selection, OneConditionSwitchesOnAndShowsTheFirstSelectedEntry) {
    // Moves to entry 2, so that the jump to entry 1 and the old number in dataold can be told
    // apart later.
    clickOn(mainCtl("EinznachHinten"));
    useSelection([&](Selektierung& w) {
        EXPECT_EQ(w.Datenfelder.listCount(), 18);
        // Without a condition the window offers only cancelling; ok appears with the first
        // condition.
        EXPECT_TRUE(w.abbruch.visible());
        EXPECT_FALSE(w.ok.visible());
        EXPECT_FALSE(w.Operatoren.enabled());
        addCondition(w, "Stadt", "Bonn");
        EXPECT_EQ(w.Abfragetexte.list(0), "[Stadt] LIKE 'Bonn'");
        EXPECT_EQ(w.Abfragetexte.listIndex(), 0);
        EXPECT_TRUE(w.ok.visible());
        EXPECT_EQ(indicator().caption(), "Selktierung wird geändert...");
        EXPECT_EQ(indicator().backColor(), 0x008000u);
        clickOn(w.ok);
    });
    EXPECT_EQ(indicator().caption(), "Selektierung aktiv");
    EXPECT_EQ(indicator().backColor(), 0x0000FFu);
    // Label18 carries the whole condition, Label19 just the value. With several conditions at work
    // Label19 reads "Multiselektierung" instead.
    EXPECT_EQ(label("Label18"), "[Stadt] LIKE 'Bonn'");
    EXPECT_EQ(label("Label19"), "Bonn");
    EXPECT_EQ(vm().SelectionCriteria, "[Stadt] LIKE 'Bonn'");
    // Text comparison ignores case; the entry shown before is kept in dataold.
    EXPECT_EQ(listed(), QStringList({"1", "3", "5", "10", "12"}));
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(label("dataold"), "2");
    EXPECT_EQ(forms().get<mala>().Label14.caption(), "NOT UPDATED");
}

TEST_F(Selection, ValuesMatchThemselvesNeverAsPatternOrSyntax) {
    const struct {
        const char* value;
        QStringList rows;
    } cases[] = {{"B*n", {"8"}}, {"O'Hara", {"9"}}};
    // Read as a pattern, B*n would also match Bonn and Berlin, and an unescaped quote in O'Hara
    // would end the literal early. Each value must find its own entry and no other.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        useSelection([&](Selektierung& w) {
            addCondition(w, "Stadt", QString::fromUtf8(c.value));
            clickOn(w.ok);
        });
        EXPECT_EQ(listed(), c.rows);
        // Delete it again and leave: back to no selection.
        useSelection([&](Selektierung& w) {
            clickOn(w.Loeschen);
            EXPECT_EQ(w.Abfragetexte.listCount(), 0);
            // With no condition left Escape cancels, while with conditions listed it confirms.
            typeKey(w.Datenfelder, Qt::Key_Escape);
        });
        EXPECT_EQ(indicator().caption(), "Keine Selektion");
        EXPECT_EQ(listed().size(), 13);
    }
    // The condition's text keeps the quote as typed, without doubling it, though the selection
    // above still found entry 9.
    EXPECT_EQ(SelectionConditions::lineFor("Stadt", "O'Hara"), "[Stadt] LIKE 'O'Hara'");
}

TEST_F(Selection, MultiFilterAppliesAllConditionsAndDeactivateSwitchesOff) {
    useSelection([&](Selektierung& w) {
        addCondition(w, "Stadt", "Köln");
        addCondition(w, "Stadt", "Celle");
        EXPECT_TRUE(w.Check1.enabled());
        // A click on the label ticks Check1, which applies the conditions together. They are
        // joined with OR: Köln gives entries 2 and 6, Celle gives 13.
        clickOn(w.Label3);
        EXPECT_EQ(w.Check1.value(), 1);
        EXPECT_EQ(indicator().caption(), "Selektierung ändern...");
        clickOn(w.ok);
    });
    EXPECT_EQ(label("Label19"), "Multiselektierung");
    EXPECT_EQ(listed(), QStringList({"2", "6", "13"}));
    EXPECT_EQ(vm().SelectionCriteria, "[Stadt] LIKE 'Köln' OR [Stadt] LIKE 'Celle'");

    useSelection([&](Selektierung& w) {
        // The conditions are kept between visits. Command1 takes the mark off the chosen one, and
        // confirming without a mark switches the selection off.
        EXPECT_EQ(w.Abfragetexte.listCount(), 2);
        clickOn(w.Command1);
        EXPECT_EQ(w.Abfragetexte.listIndex(), -1);
        typeKey(w.Abfragetexte, Qt::Key_Escape); // confirms while conditions are listed
    });
    EXPECT_EQ(indicator().caption(), "Selektierung deaktiviert");
    EXPECT_EQ(indicator().backColor(), 0xFF0000u);
    EXPECT_EQ(listed().size(), 13);
}

TEST_F(Selection, ASelectionWithoutHitReturnsToNoSelectionWithEitherFilter) {
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi);
        useSelection([&](Selektierung& w) {
            addCondition(w, "Stadt", "Ulm");
            if (multi) {
                addCondition(w, "Stadt", "Ulm");
                clickOn(w.Label3);
            }
            dialogs().answerMsgBox(vbOK, "Selektierung war erfolglos");
            clickOn(w.ok);
        });
        // The queued answer named just a part of the message; this compares the full prompt,
        // including its leading carriage return.
        EXPECT_EQ(dialogs().last().prompt, "\rSelektierung war erfolglos");
        EXPECT_EQ(indicator().caption(), "Keine Selektion");
        EXPECT_EQ(listed().size(), 13);
        useSelection([&](Selektierung& w) {
            // The conditions stay listed after the failure, so they are removed before the next
            // round. Each deletion moves the rest up, so row 0 is clicked until none is left.
            while (w.Abfragetexte.listCount() > 0) {
                clickRow(w.Abfragetexte, 0);
                clickOn(w.Loeschen);
            }
            typeKey(w.Datenfelder, Qt::Key_Escape);
        });
    }
}

// How a selection ended before the entry is stored: the main list is whole each time.
enum class SelectionEnd { Refused, HitDeleted, HitChanged, SwitchedOff };
struct StoreAfterSelection {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    SelectionEnd end;
    bool newEntry; // "Neu" + "Speichern", else "Bearbeiten" + OK
};

class StoreAfterASelection : public Selection, public testing::WithParamInterface<StoreAfterSelection> {
protected:
    // The selection is chosen and ends as the case says.
    void endSelection(SelectionEnd end) {
        // Declared outside the steps so that the hold on the database outlasts the window and
        // covers the whole attempt to apply the selection.
        std::optional<suite::test::HeldElsewhere> other;
        useSelection([&](Selektierung& w) {
            // This case needs a selection that works first; it is switched off in a second visit
            // below.
            if (end == SelectionEnd::SwitchedOff) {
                addCondition(w, "Stadt", "Köln");
                addCondition(w, "Stadt", "Celle");
                clickOn(w.Label3);
                clickOn(w.ok);
                return;
            }
            addCondition(w, "Stadt", "O'Hara"); // entry 9 alone
            if (end == SelectionEnd::Refused) {
                // The database is held for writing by someone else while ok is clicked, so the
                // selection cannot be applied and reports that in its own message.
                other.emplace(work("velmora.mdb"), suite::test::HeldElsewhere::How::Writing);
                ASSERT_TRUE(other->holds()) << other->said().toStdString();
                dialogs().answerMsgBox(vbOK, "Die Selektierung konnte nicht angewendet werden.");
            } else {
                // The change falls between choosing the condition and clicking ok, so the value
                // was valid when picked but matches no entry when the selection is applied.
                otherWrites(end == SelectionEnd::HitDeleted
                                ? "DELETE FROM Adressenstamm WHERE Laufendenummer = 9"
                                : "UPDATE Adressenstamm SET Stadt = 'Anderswo' WHERE Laufendenummer = 9");
                dialogs().answerMsgBox(vbOK, "Selektierung war erfolglos");
            }
            clickOn(w.ok);
        });
        // Released before the caller stores an entry; otherwise that store would meet the held
        // database too.
        other.reset();
        if (end == SelectionEnd::SwitchedOff)
            useSelection([&](Selektierung& w) {
                clickOn(w.Command1);
                typeKey(w.Abfragetexte, Qt::Key_Escape);
            });
    }
};

// The store finds the entry it stored in the list the window uses: no "cannot be found"
// after a store that worked.
TEST_P(StoreAfterASelection, FindsTheStoredEntryInTheWholeList) {
    const StoreAfterSelection& c = GetParam();
    clickOn(mainCtl("EinznachHinten"));
    endSelection(c.end);
    // A leftover answer would mean that the expected message did not appear and the selection
    // ended in another way than the case intends.
    ASSERT_EQ(dialogs().pending(), 0);
    EXPECT_NE(indicator().caption(), "Selektierung aktiv");
    const int whole = c.end == SelectionEnd::HitDeleted ? 12 : 13;
    ASSERT_EQ(listed().size(), whole);
    int number = 0;
    if (c.newEntry) {
        startNew();
        typeInto(hm().feld(5), QStringLiteral("Neu"));
        clickOn(hm().NeueAdresse);
        // The next number follows the highest one, 13, not the count of entries: it is 14 even
        // when entry 9 has been deleted and 12 remain.
        number = 14;
    } else {
        // Which entry is shown depends on how the selection ended, so its number is read before
        // the edit starts.
        number = shown().toInt();
        startEdit();
        retype(hm().feld(5), QStringLiteral("Neu"));
        clickOn(hm().AdresseAendern);
    }
    // Both captions are back to their resting texts, so the main window has left input mode.
    EXPECT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
    EXPECT_EQ(hm().NeueAdresse.caption(), "&Neu");
    const QStringList file = plainEntry(number);
    // Asserted before the first element is read, because an entry missing from the file gives an
    // empty list.
    ASSERT_EQ(file.size(), 3);
    EXPECT_EQ(file[0], "Neu");
    EXPECT_EQ(shown(), QString::number(number));
    // The file is read through a separate handle, so this compares what was really stored with
    // what the boxes show.
    EXPECT_EQ(boxes(), file);
    EXPECT_EQ(listed().size(), c.newEntry ? whole + 1 : whole);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreAfterASelection,
    testing::Values(StoreAfterSelection{"RefusedThenEdit", SelectionEnd::Refused, false},
                    StoreAfterSelection{"RefusedThenNew", SelectionEnd::Refused, true},
                    StoreAfterSelection{"HitDeletedThenEdit", SelectionEnd::HitDeleted, false},
                    StoreAfterSelection{"HitDeletedThenNew", SelectionEnd::HitDeleted, true},
                    StoreAfterSelection{"HitChangedThenEdit", SelectionEnd::HitChanged, false},
                    StoreAfterSelection{"SwitchedOffThenEdit", SelectionEnd::SwitchedOff, false},
                    StoreAfterSelection{"SwitchedOffThenNew", SelectionEnd::SwitchedOff, true}),
    [](const testing::TestParamInfo<StoreAfterSelection>& info) { return std::string(info.param.name); });

TEST_F(Selection, RebuildKeepsTheTypeFilterAndTheDirection) {
    // Every fixture entry has the type "1000000". This pattern asks for a 1 in the first place and
    // lets them all through; the later one asks for it in the second place and matches none.
    vm().TypeFilterPattern = QStringLiteral("1??????");
    // Reverses the sort order. It is set before the visit because the list is rebuilt when ok is
    // clicked.
    vm().Settings[66] = QStringLiteral("True");
    vm().SortField = QStringLiteral("Nachname");
    useSelection([&](Selektierung& w) {
        addCondition(w, "Stadt", "Bonn");
        clickOn(w.ok);
    });
    // Bonn, Z - A by Nachname: Weiß, Vogel, Özdemir, Müller, Meier.
    EXPECT_EQ(listed(), QStringList({"10", "12", "5", "3", "1"}));
    vm().TypeFilterPattern = QStringLiteral("?1?????");
    useSelection([&](Selektierung& w) {
        // Removing the mark switches the condition off, but the rebuild still applies the type
        // filter, so the list is empty instead of whole.
        clickOn(w.Command1);
        clickOn(w.ok);
    });
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(Selection, ThirtyConditionsApplyAndAThirtyFirstIsRefused) {
    useSelection([&](Selektierung& w) {
        // Even rounds add Celle and odd ones Bonn, 15 of each, so repeated conditions are accepted
        // and count towards the limit.
        for (int i = 0; i < SelectionConditions::kSlots; ++i)
            addCondition(w, "Stadt", i % 2 ? "Bonn" : "Celle");
        addCondition(w, "Stadt", "Köln", true);
        EXPECT_EQ(w.Abfragetexte.listCount(), 30);
        clickOn(w.Label3);
        clickOn(w.ok);
    });
    // Thirty conditions need 29 joints. The result is the five Bonn entries plus entry 13 from
    // Celle.
    EXPECT_EQ(vm().SelectionCriteria.count(" OR "), 29);
    EXPECT_EQ(listed(), QStringList({"1", "3", "5", "10", "12", "13"}));
}

TEST_F(Selection, ClosingThePickerWithoutChoiceAddsNothing) {
    useSelection([&](Selektierung& w) {
        addCondition(w, "Stadt", "Bonn");
        // Queued directly instead of through addCondition, because the picker is to be closed by
        // its button without a choice.
        dialogs().onModal(QStringLiteral("Cidadefrm"),
                          [](Form& f) { clickOn(static_cast<Cidadefrm&>(f).Command2); });
        clickRow(w.Datenfelder, rowOf(w.Datenfelder, "Stadt"));
        EXPECT_EQ(w.Abfragetexte.listCount(), 1);
        EXPECT_EQ(w.Abfragetexte.listIndex(), 0);
        typeKey(w.Abfragetexte, Qt::Key_Escape);
    });
}

TEST_F(Selection, FocusOnTheColumnListChoosesNoColumn) {
    auto& w = forms().get<Selektierung>();
    w.show();
    QApplication::setActiveWindow(&w);
    w.Datenfelder.widget()->setFocus(Qt::TabFocusReason);
    // Handles whatever the focus change has posted, so a column chosen late would still be noticed
    // by the checks below.
    QApplication::processEvents();
    EXPECT_EQ(w.Datenfelder.listIndex(), -1);
    EXPECT_FALSE(forms().isLoaded<Cidadefrm>());
    w.hide();
}

// While an entry is open for input the three buttons cut, copy and paste on the box named
// by the key label.
TEST_F(Selection, ToolbarButtonsCutCopyAndPasteWhileEditing) {
    // Command3D23, which opens the selection window otherwise, cuts while an entry is open for
    // input.
    startEdit();
    auto& box = hm().feld(4); // Nachname "Meier"
    clickOn(box);
    box.setSelStart(0);
    box.setSelLength(3);
    // Label10 names the box the buttons work on; the click on the box has set it to 4.
    EXPECT_EQ(hm().ctl<Label>(QStringLiteral("Label10")).caption(), "4");
    clickOn(mainCtl("Command3D24"));
    EXPECT_EQ(Clipboard::getText(), "Mei");
    EXPECT_EQ(box.text(), "Meier");
    // The copy left "Meier" as it was and the marked part still selected, so cutting removes "Mei"
    // and leaves "er". Pasting at position 2 then gives "erMei".
    clickOn(mainCtl("Command3D23"));
    EXPECT_EQ(box.text(), "er");
    box.setSelStart(2);
    clickOn(mainCtl("Command3D25"));
    EXPECT_EQ(box.text(), "erMei");
    // A key naming no box: cut only empties the clipboard, paste does nothing.
    hm().ctl<Label>(QStringLiteral("Label10")).setCaption(QStringLiteral("copiindex"));
    // Filled first, so that the empty clipboard afterwards is the work of the cut.
    Clipboard::setText(QStringLiteral("x"));
    clickOn(mainCtl("Command3D23"));
    EXPECT_EQ(Clipboard::getText(), "");
    EXPECT_EQ(box.text(), "erMei");
    moveOver(mainCtl("Command3D25"));
    EXPECT_EQ(hm().ctl<Frame>(QStringLiteral("Panel3D3")).caption(), "Einfügen");
}

} // namespace velmora::test
