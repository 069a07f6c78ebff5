/*
 * Shows the hits of the one-field search and lets the user preview, choose or print them. The
 * first activation runs the search over a clone of AddressRs, and each list line carries its
 * entry's running number as item data, which clicking and choosing read back. The search field and
 * criteria come in through the shared Velmora object, and FoundEntryNumber and SearchStopFlag go
 * back the same way. Label2 is an invisible marker: its caption is CHANGED once a preview has
 * replaced the entry in the main window. listFrom() has to be called before the first activation
 * to take effect.
 */
#include "velmora/search/Suchergebnis.h"

#include "platform/forms/Application.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/search/FieldResultLines.h"
#include "velmora/search/ResultListPrinter.h"
#include "velmora/search/SearchCriterion.h"
#include "velmora/search/SearchWindows.h"
#include "velmora/selection/ChosenEntry.h"

namespace velmora {

using namespace plat::forms;

namespace {

const FormDesign kForm{.name = "Suchergebnis",
                       .caption = "Suchergebnis",
                       .left = 1200,
                       .top = 1200,
                       .width = 9690,
                       .height = 5400,
                       .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Label, .name = "Label1", .left = 72, .top = 12, .width = 9396, .height = 240, .caption = "LF-NR. | Gefundener Text | Vorname-Nachname | Firma | Telefon"},
    {.kind = Kind::ListBox, .name = "Suchergebnisliste", .left = 72, .top = 264, .width = 9396, .height = 3900, .tabIndex = 0},
    {.kind = Kind::Label, .name = "Label6", .left = 84, .top = 4400, .width = 500, .height = 255, .caption = "0", .alignment = 1},
    {.kind = Kind::Label, .name = "Label7", .left = 648, .top = 4400, .width = 800, .height = 255, .caption = "Einträge"},
    {.kind = Kind::CheckBox, .name = "Check1", .left = 1500, .top = 4400, .width = 1300, .height = 255, .caption = "Vorschau", .tabIndex = 1},
    {.kind = Kind::Command3D, .name = "SSCommand1", .left = 6000, .top = 4300, .width = 900, .height = 375, .caption = "Drucken", .tabIndex = 2},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 6900, .top = 4300, .width = 1200, .height = 375, .caption = "Abbrechen", .tabIndex = 3},
    {.kind = Kind::CommandButton, .name = "ok", .left = 8100, .top = 4300, .width = 1200, .height = 375, .caption = "OK", .tabIndex = 4},
    {.kind = Kind::Label, .name = "Label2", .visible = false},
};
// clang-format on

const QString kChanged = QStringLiteral("CHANGED");

} // namespace

Suchergebnis::Suchergebnis() : Form(kForm, kControls) {
    onLoad = [this] { load(); };
    // A window is activated again whenever the user returns to it; without the flag that would
    // repeat the search and lose the selected line.
    onActivate = [this] {
        if (!filled_)
            fill();
    };
    onResize = [this] { layout(); };
    // Setting the code to 0 uses the key up, so it is not handled a second time after the window
    // has begun to close.
    onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyEscape) {
            KeyCode = 0;
            close();
        }
    };
    Suchergebnisliste.onClick = [this] { clickLine(); };
    Suchergebnisliste.onDblClick = [this] { choose(); };
    Suchergebnisliste.onKeyPress = [this](int& KeyAscii) {
        if (KeyAscii == vbKeyReturn) {
            KeyAscii = 0;
            choose();
        }
    };
    ok.onClick = [this] { choose(); };
    Check1.onClick = [this] { switchPreview(); };
    Command1.onClick = [this] { close(); };
    closeBy(Command1);
    SSCommand1.onClick = [this] { print(); };
}

void Suchergebnis::load() {
    SearchWindows::placeFromSettings(*this, 60, 61, 14, 15);
}

void Suchergebnis::fill() {
    // Set before the work starts, so an activation raised while the list is being filled does not
    // start a second run.
    filled_ = true;
    Velmora& s = vm();
    const bool preview = Check1.value() == 1;
    Command1.setCaption(preview ? QStringLiteral("Beenden") : QStringLiteral("Abbrechen"));
    ok.setVisible(!preview);
    Hauptmaske& hm = SearchWindows::main();
    Suchergebnisliste.setBackColor(hm.feld(14).backColor());
    Suchergebnisliste.setForeColor(hm.feld(14).foreColor());
    Suchergebnisliste.clear();

    const QuickSearchField* field = SearchFields::quick(s.SearchField);
    const auto options = FieldResultLines::Options::fromSettingsWindow();
    // The loop below moves the record set from hit to hit, so it works on a clone and leaves the
    // position of AddressRs to the main window.
    auto walker = s.AddressRs.clone();
    if (field && walker && from_ >= 0) {
        // A failed search is reported and leaves the list empty, with a count of 0. An unknown
        // SearchField or a negative start place skips the search altogether.
        auto hits = walker->findAll(s.SearchCriteria, from_);
        if (!hits)
            SearchUnread(hits.message());
        if (hits) {
            for (int place : *hits) {
                // A place that can no longer be reached is left out, so the count in Label6, taken
                // from the list itself, can be lower than the number of hits.
                if (!walker->setAbsolutePosition(place))
                    continue;
                qint64 number = 0;
                Suchergebnisliste.addItem(FieldResultLines::line(*field, *walker, options, &number));
                // newIndex() names the line just added, so this must directly follow addItem() to
                // bind the number to the right line.
                Suchergebnisliste.setItemData(Suchergebnisliste.newIndex(), number);
            }
        }
        walker->close();
    }
    Label6.setCaption(QString::number(Suchergebnisliste.listCount()));
    // The special layouts apply only when there are lines to head; an empty list gets the general
    // header. Header and lines share the same options, so both agree on whether the number is
    // shown.
    const ResultLayout layout =
        field && Suchergebnisliste.listCount() > 0 ? field->layout : ResultLayout::General;
    Label1.setCaption(FieldResultLines::header(layout, options.withNumber));
    Suchergebnisliste.setFocus();
    if (Form* notice = app().loadedByName(QStringLiteral("Message")))
        app().unload(*notice);
}

// Places the controls from the outer size of the window. At the designed 9690 by 5400 the list
// becomes 9440 by 4200, and OK, Command1 and the print button land at left 8340, 7140 and 6240.
// The minimum of 6000 by 3000 is enforced only in the normal state.
void Suchergebnis::layout() {
    if (windowState() == vbNormal) {
        if (width() <= 6000)
            setWidth(6000);
        if (height() <= 3000)
            setHeight(3000);
    }
    const double w = width(), h = height(), sh = SSCommand1.height();
    auto place = [](double v) { return v > 0; };
    // A very small window, for instance a minimized one, would give the list a negative size; it
    // then keeps its last one.
    if (place(w - 250) && place(h - 1200)) {
        Suchergebnisliste.setWidth(w - 250);
        Suchergebnisliste.setHeight(h - 1200);
    }
    for (CommandButton* b : {&ok, &Command1})
        b->setTop(h - b->height() - sh - 50);
    ok.setLeft(w - ok.width() - 150);
    ok.setHeight(sh);
    Command1.setHeight(sh);
    Command1.setLeft(w - ok.width() - Command1.width() - 150);
    // Takes its place from Command1, which must therefore be positioned first.
    SSCommand1.setTop(Command1.top());
    SSCommand1.setLeft(Command1.left() - SSCommand1.width());
    for (Control* c : std::initializer_list<Control*>{&Check1, &Label6, &Label7})
        c->setTop(h - c->height() - sh - 50);
}

void Suchergebnis::clickLine() {
    Velmora& s = vm();
    const int line = Suchergebnisliste.listIndex();
    if (line < 0)
        return;
    s.FoundEntryNumber = int(Suchergebnisliste.itemData(line));
    ok.setEnabled(true);
    if (Check1.value() == 1) {
        // An entry that cannot be shown leaves the marker untouched, so an earlier successful
        // preview still counts when the window closes.
        if (ShowChosenEntry(s.FoundEntryNumber) != Reached::Yes)
            return;
        Label2.setCaption(kChanged);
        // From here on the main window no longer shows its former entry, so the preview cannot be
        // switched off again and cancelling is no longer offered.
        Check1.setVisible(false);
    } else {
        Label2.setCaption({});
    }
}

// The item numbers are top, left, width and height, and must match those in load().
void Suchergebnis::keepPlace() {
    SearchWindows::keepPlaceInSettings(*this, 60, 61, 14, 15);
}

void Suchergebnis::choose() {
    const int line = Suchergebnisliste.listIndex();
    // Nothing chosen yet: the window stays as it is.
    if (line < 0)
        return;
    Velmora& s = vm();
    // Read from the line again, so that the result does not depend on clickLine() having run
    // before.
    s.FoundEntryNumber = int(Suchergebnisliste.itemData(line));
    Hauptmaske& hm = SearchWindows::main();
    hm.AdresseLoeschen.setEnabled(true);
    // Has to happen before unload(), while the window still has its place and size.
    keepPlace();
    s.SearchStopFlag = 1;
    SearchWindows::showChosenEntry(s.FoundEntryNumber);
    unload();
}

void Suchergebnis::switchPreview() {
    if (Check1.value() == 1) {
        Command1.setCaption(QStringLiteral("Schliessen"));
        // OK is hidden because a click on a line already shows the entry. It returns only while
        // the marker is empty, that is, before any preview has taken effect.
        ok.setVisible(false);
    } else if (Label2.caption().isEmpty()) {
        Command1.setCaption(QStringLiteral("Abbrechen"));
        ok.setVisible(true);
    }
}

void Suchergebnis::close() {
    keepPlace();
    // After a preview the main window shows the last previewed entry: it counts as taken.
    vm().SearchStopFlag = Label2.caption() == kChanged ? 1 : 0;
    unload();
}

// Hands over the filled list box and not the criteria, so no new search is started here. The
// callback lets the printer select line i in this window.
void Suchergebnis::print() {
    ResultListPrinter::print(Suchergebnisliste,
                             {QStringLiteral("Sollen "), QStringLiteral(" Einträge gedruckt werden "),
                              QStringLiteral("Aktuelle Liste drucken"), QStringLiteral("Suchergebnis")},
                             [this](int i) { Suchergebnisliste.setListIndex(i); });
}

} // namespace velmora
