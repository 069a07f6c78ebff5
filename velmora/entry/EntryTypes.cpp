/*
 * Lets the user rename the seven entry types and narrow the address table to one of them. Renaming
 * runs through seven text boxes laid over the window: the typed names go to the settings and the
 * type captions, and on OK also to the shared name list and the combo box of the letters window.
 * Filtering builds a like-pattern, rebuilds the table and then refreshes the mask from it. The
 * filter in force is shared through TypeFilterPattern and RecordFilter, which change only after a
 * successful rebuild.
 */
#include "velmora/entry/EntryTypes.h"

#include "platform/forms/Application.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ListBox.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/settings/SettingsItems.h"

namespace velmora {

using namespace plat::forms;

namespace {

// Type 0 is named in Text2 and type 6 in Text8, hence the offset of two.
TextBox& namingBox(Hauptmaske& hm, int i) {
    return hm.ctl<TextBox>(QStringLiteral("Text%1").arg(i + 2));
}

// The seven boxes and their OK and cancel buttons appear and vanish together; menutipoClick reads
// the visibility of Text2 as the state of them all.
void showNaming(Hauptmaske& hm, bool on) {
    for (int i = 0; i <= 6; ++i)
        namingBox(hm, i).setVisible(on);
    EntryCommon::show({"Command2", "Command6"}, on);
}

// Changes the captions and the settings but not vm().TypeNames, which Command6Click brings up to
// date afterwards.
void captionsFromNaming(Hauptmaske& hm) {
    Velmora& s = vm();
    for (int i = 0; i <= 6; ++i) {
        hm.Typenliste(i).setCaption(namingBox(hm, i).text());
        s.Settings[settings::item::TypeNames + i] = namingBox(hm, i).text();
    }
}

// Applies a type filter (or none) on a new dynaset of the open database handle; on a
// failure the table stays as it was and the user is told.
bool applyTypeFilter(const QString& pattern) {
    Velmora& s = vm();
    const QString filter = pattern.isEmpty() ? QString() : QStringLiteral("[Typ] like '%1'").arg(pattern);
    if (const auto st = EntryCommon::rebuildAddressRs(filter, s.SortField); !st) {
        EntryCommon::report(QStringLiteral("Der Typfilter konnte nicht angewendet werden."), st);
        return false;
    }
    // Set only now, so that after a failed rebuild both values still describe the table that
    // stayed in use.
    s.TypeFilterPattern = pattern;
    s.RecordFilter = filter;
    return true;
}

} // namespace

QString EntryTypes::patternFor(int index) {
    QString p(7, QLatin1Char('?'));
    p[index] = QLatin1Char('1');
    return p;
}

// Works as a toggle: the first click opens the boxes filled from the settings, the second takes
// the typed names over and closes them. Unlike OK, it leaves the shared name list and the combo
// box alone.
void EntryTypes::menutipoClick() {
    auto& hm = EntryCommon::main();
    if (hm.Text2.visible()) {
        captionsFromNaming(hm);
        showNaming(hm, false);
        return;
    }
    showNaming(hm, true);
    for (int i = 0; i <= 6; ++i)
        namingBox(hm, i).setText(vm().Settings[settings::item::TypeNames + i]);
}

void EntryTypes::Command6Click() {
    auto& hm = EntryCommon::main();
    Velmora& s = vm();
    // Must come first, because the loop below reads the names back from the settings.
    captionsFromNaming(hm);
    for (int i = 0; i <= 6; ++i)
        s.TypeNames[i] = s.Settings[settings::item::TypeNames + i];
    if (auto* combo = dynamic_cast<ComboBox*>(Application::current()
                                                  .byName(QStringLiteral("mala"))
                                                  ->control(QStringLiteral("ComboTypenliste")))) {
        combo->clear();
        for (int i = 0; i <= 6; ++i)
            combo->addItem(s.TypeNames[i]);
        combo->addItem(QStringLiteral("Alle Einträge"));
        combo->addItem(QStringLiteral("Persönliche Definition"));
        // The stored filter is a position in the list just built: 0 to 6 are the types, 7 is all
        // entries and 8 the personal definition. A setting that is not a whole number selects
        // nothing here.
        if (const auto n = EntryCommon::wholeNumber(s.Settings[settings::item::TypeFilter]))
            combo->setListIndex(int(*n));
    }
    showNaming(hm, false);
}

// Overwrites the typed text with the names in the settings before hiding the boxes, so nothing of
// the input is kept.
void EntryTypes::Command2Click() {
    auto& hm = EntryCommon::main();
    for (int i = 0; i <= 6; ++i)
        namingBox(hm, i).setText(vm().Settings[settings::item::TypeNames + i]);
    showNaming(hm, false);
}

void EntryTypes::SelectorClick(int index) {
    if (EntryCommon::privacyShown())
        return;
    // On a failure the mask and the filter display stay untouched, matching the table that is
    // still in place.
    if (!applyTypeFilter(patternFor(index)))
        return;
    RecordToMask();
    ShowTypeFilter();
    ShowRecordPosition();
}

void EntryTypes::InfoTipoClick() {
    if (EntryCommon::privacyShown())
        return;
    // The empty pattern gives an empty filter, which releases the type restriction but keeps the
    // sort order.
    if (!applyTypeFilter(QString()))
        return;
    RecordToMask();
    ShowTypeFilter();
}

void EntryTypes::Command3D8Click() {
    auto& hm = EntryCommon::main();
    if (EntryCommon::privacyShown())
        return;
    Control* button = hm.control(QStringLiteral("Command3D8"));
    if (button)
        button->setMousePointer(vbHourglass);
    Form* w = Application::current().byName(QStringLiteral("mala"));
    if (!w)
        return;
    Form& letters = *w;
    auto& state = letters.ctl<Label>(QStringLiteral("Label14"));
    auto& list = letters.ctl<ListBox>(QStringLiteral("Schnelleauswahlliste"));
    if (state.caption() == QStringLiteral("FIRST"))
        state.setCaption(QStringLiteral("NOT UPDATED"));
    if (letters.windowState() == vbMinimized)
        letters.setWindowState(vbNormal);
    // Preselects the entry shown in the main window by comparing its number with the item data of
    // the list. The first match wins; without a match, or with a caption that is no number, the
    // list keeps its selection.
    if (const auto shown = EntryCommon::wholeNumber(hm.LaufendeNummer.caption())) {
        for (int i = 0; i < list.listCount(); ++i)
            if (list.itemData(i) == *shown) {
                list.setListIndex(i);
                break;
            }
    }
    letters.show();
    list.setFocus();
    if (button)
        button->setMousePointer(vbArrow);
}

void EntryTypes::install(Hauptmaske& hm) {
    for (int i : hm.Typenliste.indexes()) {
        auto& box = hm.Typenliste(i);
        // The focus colour is read from the configuration at each focus, so a changed setting
        // takes effect without a new install; with no valid value the colour stays.
        box.onGotFocus = [i] {
            const QVariant colour = EntryCommon::configValue("Label34", "ForeColor");
            if (colour.isValid())
                EntryCommon::main().Typenliste(i).setForeColor(OleColor(colour.toLongLong()));
        };
        box.onLostFocus = [i] {
            auto& w = EntryCommon::main();
            w.Typenliste(i).setForeColor(0);
            // Leaving the last type box leads back to the first data field, closing the round
            // through the mask.
            if (i == 6)
                w.feld(0).setFocus();
        };
        box.onMouseMove = [i](int, int, double, double) {
            auto& b = EntryCommon::main().Typenliste(i);
            EntryCommon::setStatus((b.value() == 1 ? QStringLiteral("Markierung aufhenen Typ: ")
                                                   : QStringLiteral("Markieren als Typ: ")) +
                                   b.caption());
        };
    }
    for (int i : hm.Selector.indexes()) {
        hm.Selector(i).onClick = [i] { SelectorClick(i); };
        hm.Selector(i).onMouseMove = [i](int, int, double, double) {
            // The hint counts from one: Selector(0) is announced as 1.
            EntryCommon::setStatus(
                QStringLiteral("Nur Einträge mit dieser Markierung freigeben  %1").arg(i + 1));
        };
    }
    hm.InfoTipo.onClick = [] { InfoTipoClick(); };
    hm.InfoTipo.onMouseMove = [](int, int, double, double) {
        // The caption doubles as the filter display, so it is read when the pointer moves and not
        // at install time.
        const QString c = EntryCommon::main().InfoTipo.caption();
        EntryCommon::setStatus(c == QStringLiteral("Alle Einträge")
                                   ? QStringLiteral("Alle Einträge freigeben")
                                   : QStringLiteral("Aktiver Filter: ") + c);
    };
    const struct {
        const char* name;
        void (*click)();
        const char* hint;
    } buttons[] = {{"menutipo", &menutipoClick, nullptr},
                   {"Command6", &Command6Click, "Typenbenennung Bestätigen"},
                   {"Command2", &Command2Click, "Typenbenennung abbrechen"},
                   {"Command3D8", &Command3D8Click, " Seriendruck nach TYP"}};
    for (const auto& b : buttons) {
        Control* c = hm.control(QString::fromLatin1(b.name));
        if (!c)
            continue;
        c->onClick = b.click;
        if (b.hint) {
            // The hints contain an umlaut and are read as UTF-8; the control names are plain
            // ASCII, for which Latin-1 is enough.
            const QString hint = QString::fromUtf8(b.hint);
            c->onMouseMove = [hint](int, int, double, double) { EntryCommon::setStatus(hint); };
        }
    }
    // Moving over this control clears the status line, so no hint of a neighbouring control
    // lingers.
    if (Control* c = hm.control(QStringLiteral("Selektiert")))
        c->onMouseMove = [](int, int, double, double) { EntryCommon::setStatus(QString()); };
}

} // namespace velmora
