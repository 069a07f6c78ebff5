/*
 * Opens the selection window modally and afterwards brings the main list, the indicator panel and
 * the labels into line with how the window was left. The panel's caption doubles as the state: run
 * compares it with the three constants below to decide whether the list has to be rebuilt. Where
 * the list is rebuilt, the mask is refilled from it through RecordToMask.
 */
#include "velmora/selection/SelectionSwitch.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/selection/SelectionCommon.h"
#include "velmora/selection/Selektierung.h"

namespace velmora {

using namespace plat::forms;

namespace {

// These texts are compared as well as shown, and Selektierung::filterInForce tests for the active
// one with a literal of its own, so a change of wording has to be made in both places.
const QString kNoSelection = QStringLiteral("Keine Selektion");
const QString kActive = QStringLiteral("Selektierung aktiv");
const QString kDeactivated = QStringLiteral("Selektierung deaktiviert");

Frame& indicator() {
    return SelectionCommon::main().ctl<Frame>(QStringLiteral("Selektiert"));
}
Label& label(const char* name) {
    return SelectionCommon::main().ctl<Label>(QString::fromLatin1(name));
}

// Colours are in blue-green-red order: 0x0000FF is red and 0xFF0000 is blue.
void setIndicator(const QString& caption, OleColor back, OleColor fore) {
    Frame& panel = indicator();
    panel.setCaption(caption);
    panel.setBackColor(back);
    panel.setForeColor(fore);
}

// Label19 shows the indicator's colours.
void colourLabel19() {
    label("Label19").setBackColor(indicator().backColor());
    label("Label19").setForeColor(indicator().foreColor());
}

void markLettersStale() {
    // Without a loaded "mala" window there is nothing to mark.
    if (Form* letters = Application::current().byName(QStringLiteral("mala")))
        letters->ctl<Label>(QStringLiteral("Label14")).setCaption(QStringLiteral("NOT UPDATED"));
}

// The main list without selection, the type filter and the order kept.
bool rebuildWithout() {
    const auto st = SelectionCommon::rebuildAddressRs({}, vm().SortField, SelectionCommon::descending());
    return bool(st);
}

} // namespace

void SelectionSwitch::showNoSelection() {
    setIndicator(kNoSelection, 0xC0C0C0, 0);
}

void SelectionSwitch::showActive() {
    setIndicator(kActive, 0x0000FF, 0xFFFFFF);
}

void SelectionSwitch::showDeactivated() {
    setIndicator(kDeactivated, 0xFF0000, 0xFFFFFF);
}

void SelectionSwitch::run() {
    auto& hm = SelectionCommon::main();
    hm.dataold.setCaption(hm.LaufendeNummer.caption());
    auto& window = Application::current().get<Selektierung>();
    Frame& panel = indicator();
    // Taken before the window opens, because panelRule compares the user's picks with these values
    // and restores the panel from them.
    window.saved = {panel.caption(), panel.backColor(), panel.foreColor(), label("Label18").caption(),
                    window.Check1.value()};
    // okClick only hides the window, so lines from an earlier visit can still be here and the
    // buttons must be set to suit them on each opening.
    const int lines = window.Abfragetexte.listCount();
    if (lines == 0) {
        window.abbruch.setVisible(true);
        window.Loeschen.setEnabled(false);
        window.Command1.setEnabled(false);
        window.ok.setVisible(false);
    } else {
        window.ok.setVisible(true);
        window.abbruch.setVisible(false);
        window.Loeschen.setEnabled(true);
    }
    window.Check1.setEnabled(lines >= 2);
    if (lines < 2)
        window.Check1.setValue(0);

    window.show(vbModal);

    // An unloaded window comes back with an empty list.
    auto& after = Application::current().get<Selektierung>();
    const int n = after.Abfragetexte.listCount();
    const int i = after.Abfragetexte.listIndex();
    // Read after the window has closed, since panelRule rewrites the caption while the user picks.
    // A changed pick leaves a text that equals none of the three constants and so leads to a
    // rebuild; a return to the saved pick brings back the saved caption.
    const QString c = indicator().caption();
    if (n == 0) {
        if (c != kNoSelection && rebuildWithout())
            RecordToMask();
        showNoSelection();
        label("Label19").setCaption(QString());
        // deleteClick overwrites saved.conditionText, so removing the condition named in Label18
        // makes the two differ, and the letters list is then marked.
        if (label("Label18").caption() != after.saved.conditionText) {
            markLettersStale();
            label("Label18").setCaption(QString());
        }
        vm().SelectionCriteria.clear();
    } else if (i < 0 && c != kNoSelection && c != kDeactivated) {
        // Conditions remain but no line is selected. Under the two excluded captions there is no
        // selection filter to take off.
        if (!rebuildWithout())
            return;
        showDeactivated();
        colourLabel19();
        label("Label19").setCaption(QString());
        RecordToMask();
        markLettersStale();
    } else if (i >= 0 && c != kActive && c != kDeactivated) {
        // okClick fills SelectionCriteria from all conditions; it serves here as a test that there
        // are some, while the filter itself comes from appliedFilter.
        if (vm().SelectionCriteria.isEmpty())
            return;
        auto built = SelectionCommon::buildAddressRs(after.appliedFilter(), vm().SortField,
                                                     SelectionCommon::descending());
        if (!built) {
            MsgBox(QStringLiteral("Die Selektierung konnte nicht angewendet werden.\r") +
                       built.status().message(),
                   vbOKOnly + vbExclamation);
            return;
        }
        // The new set is still separate from AddressRs here, so an empty result never becomes the
        // main list.
        if (built->recordCount() == 0) {
            // Nothing matches, with one condition or all: back to all entries.
            MsgBox(QStringLiteral("\rSelektierung war erfolglos"), vbOKOnly);
            rebuildWithout();
            showNoSelection();
            colourLabel19();
            RecordToMask();
            markLettersStale();
            return;
        }
        vm().AddressRs = *built;
        vm().AddressRs.moveFirst();
        markLettersStale();
        showActive();
        colourLabel19();
        RecordToMask();
    }
}

} // namespace velmora
