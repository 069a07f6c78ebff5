/*
 * Looks for a typed text inside one chosen column of the address table and lists one line per
 * place found. scan() walks a clone of the main record set and lets events through before each
 * row, so the other handlers run in the middle of it. They reach it through shared state: the
 * option buttons, the text in Text2, the caption of the hidden Label4 as stop mark, and scanning_
 * as the guard against a second run. endScan() puts the controls back for the next search, and
 * clickLine() takes the entry number out of a listed line and hands it to the main window.
 */
#include "velmora/search/search.h"

#include "platform/forms/Application.h"
#include "platform/system/SearchedText.h"
#include "platform/system/SettingsConversion.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/search/SearchCriterion.h"
#include "velmora/search/SearchFields.h"
#include "velmora/search/SearchWindows.h"
#include "velmora/search/SyllableScan.h"
#include "velmora/selection/ChosenEntry.h"
#include "velmora/settings/SettingsItems.h"

#include <vector>

namespace velmora {

using namespace plat::forms;

namespace {

// keyPreview lets the form see keys before the focused control does; Escape and F1 in the
// constructor depend on it.
const FormDesign kForm{.name = "search",
                       .caption = "Suchen nach Silben",
                       .left = 600,
                       .top = 900,
                       .width = 11265,
                       .height = 5070,
                       .borderStyle = 3,
                       .minButton = false,
                       .maxButton = false,
                       .keyPreview = true};

// clang-format off
const ControlDesign kFixed[] = {
    {.kind = Kind::Label, .name = "Label32", .left = 3600, .top = 120, .width = 4000, .height = 255, .caption = "Text suchen::", .fontBold = true},
    {.kind = Kind::TextBox, .name = "Text2", .left = 3600, .top = 400, .width = 3900, .height = 330, .tabIndex = 0},
    {.kind = Kind::CommandButton, .name = "Command6", .left = 7600, .top = 380, .width = 1100, .height = 375, .caption = "Suchen", .tabIndex = 1},
    {.kind = Kind::CommandButton, .name = "Command3", .left = 8750, .top = 380, .width = 1100, .height = 375, .caption = "Abbrechen", .tabIndex = 2, .visible = false},
    {.kind = Kind::CommandButton, .name = "Command5", .left = 9900, .top = 380, .width = 1250, .height = 375, .caption = "Schliessen", .tabIndex = 3},
    {.kind = Kind::Label, .name = "Label7", .left = 3600, .top = 850, .width = 7500, .height = 255},
    {.kind = Kind::ListBox, .name = "List1", .left = 3600, .top = 1140, .width = 7550, .height = 2950, .tabIndex = 4, .sorted = true},
    {.kind = Kind::TextBox, .name = "Text3", .left = 3600, .top = 4150, .width = 7550, .height = 330, .backColor = 0xC0C0C0, .tabIndex = 5},
    {.kind = Kind::Label, .name = "Label1", .left = 3600, .top = 4620, .width = 3000, .height = 255, .caption = "Satus"},
    {.kind = Kind::Label, .name = "Label3", .left = 6700, .top = 4620, .width = 1000, .height = 255, .caption = "0"},
    {.kind = Kind::Label, .name = "Label2", .left = 8600, .top = 4620, .width = 800, .height = 255, .caption = "0", .alignment = 1},
    {.kind = Kind::Label, .name = "Label5", .left = 9500, .top = 4620, .width = 1000, .height = 255, .caption = "Einträge"},
    {.kind = Kind::Label, .name = "Label4", .caption = "FIM", .visible = false},
    {.kind = Kind::TextBox, .name = "Text1", .caption = "Text1", .visible = false},
};
// clang-format on

std::vector<ControlDesign> design() {
    std::vector<ControlDesign> rows(std::begin(kFixed), std::end(kFixed));
    // Counts visible options only, so a hidden one leaves no gap in the columns.
    int shown = 0;
    for (const SyllableOption& o : SearchFields::syllableOptions()) {
        // Two columns of options; the hidden ones lie outside the window. The second
        // column is the wider one: it holds the longest field name.
        const int place = o.visible ? shown++ : 0;
        // Fifteen rows fill a column: place 16 gets left 1650 and top 120 + 1 * 315 = 435. There
        // are two columns only, so a 31st visible option would land on top of place 15. Index 5
        // starts out chosen, which gives scan() a column from the beginning.
        rows.push_back({.kind = Kind::Option3D,
                        .name = "Option3D1",
                        .index = o.index,
                        .left = o.visible ? (place < 15 ? 120.0 : 1650.0) : -3000.0,
                        .top = 120.0 + (place % 15) * 315.0,
                        .width = place < 15 ? 1500.0 : 1920.0,
                        .height = 285,
                        .caption = o.caption,
                        .tabIndex = 10 + o.index,
                        .visible = o.visible,
                        .value = o.index == 5 ? 1 : 0});
    }
    return rows;
}

const std::vector<ControlDesign>& designRows() {
    static const std::vector<ControlDesign> rows = design();
    return rows;
}

// Null when no option has the index, as with the -1 of chosenOption(); callers test for it. The
// pointer leads into the list of syllableOptions(), which therefore has to outlive the call.
const SyllableOption* option(int index) {
    for (const SyllableOption& o : SearchFields::syllableOptions())
        if (o.index == index)
            return &o;
    return nullptr;
}

} // namespace

search::search() : Form(kForm, designRows()) {
    onLoad = [this] {
        const auto& s = vm().Settings;
        // A stored value that does not convert leaves the designed position alone. fitToScreen()
        // comes last because it has to judge the position finally taken.
        if (const auto top = plat::sys::SettingsConversion::toSingle(s[settings::item::SearchTop]))
            setTop(*top);
        if (const auto left = plat::sys::SettingsConversion::toSingle(s[settings::item::SearchLeft]))
            setLeft(*left);
        fitToScreen();
    };
    onActivate = [this] {
        showChoice(Wording::Activate);
        // The old text is selected whole, so the next key typed replaces it.
        Text2.setSelStart(0);
        Text2.setSelLength(Text2.text().size());
        Text2.setFocus();
    };
    onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyEscape) {
            KeyCode = 0;
            // Escape only hides the window: the position is not stored, and a running scan goes
            // on, since it ends on unloaded() and not on hiding.
            hide();
        } else if (KeyCode == vbKeyF1) {
            KeyCode = 0;
            MsgBox(QStringLiteral(" \rFunções do teclado \r \rESC  Finalizar \r"), vbOKOnly);
        }
    };
    Option3D1.setAll(&Control::onClick, [this](int) { showChoice(Wording::Option); });
    Text2.onChange = [this] { showChoice(Wording::Typing); };
    Text2.onKeyPress = [this](int& KeyAscii) {
        if (KeyAscii == vbKeyReturn) {
            // Zeroing the key uses it up, so Return starts the scan and does not reach the text
            // box as a character.
            KeyAscii = 0;
            scan();
        }
    };
    Command6.onClick = [this] { scan(); };
    Command3.onClick = [this] {
        // This caption is the stop signal itself: scan() compares it with "STOP" after each row it
        // has searched.
        Label4.setCaption(QStringLiteral("STOP"));
        Label4.refresh();
    };
    Command5.onClick = [this] {
        auto& s = vm().Settings;
        s[settings::item::SearchTop] = QString::number(top());
        s[settings::item::SearchLeft] = QString::number(left());
        unload();
    };
    closeBy(Command5);
    List1.onClick = [this] { clickLine(); };
}

// Gives the first option that is on, or -1 when none is.
int search::chosenOption() const {
    for (int i : Option3D1.indexes())
        if (Option3D1(i).value())
            return i;
    return -1;
}

// Rewrites both headings from the current option and text; the wording differs slightly by the
// event that asked. Without a chosen option the labels keep what they say.
void search::showChoice(Wording w) {
    const SyllableOption* o = option(chosenOption());
    if (!o)
        return;
    const QString caption = QString::fromUtf8(o->caption);
    Label32.setCaption((w == Wording::Option ? QStringLiteral("Suche text in Feld: ")
                                             : QStringLiteral("Suche Text in Feld: ")) +
                       caption);
    Label7.setCaption(
        w == Wording::Typing
            ? QStringLiteral("List von: '") + caption + QStringLiteral("' Text: ") + Text2.text()
            : QStringLiteral("Liste '") + caption + QStringLiteral("' Suchtext: ") + Text2.text());
}

void search::scan() {
    // Disabling Command6 is not enough to prevent a nested run, because Return in Text2 calls
    // scan() directly and doEvents() lets that key through. scanning_ covers both ways in.
    if (Text2.text().isEmpty() || scanning_)
        return;
    Velmora& s = vm();
    // Overwrites a "STOP" left from an earlier run, which would otherwise end this one after its
    // first row.
    Label4.setCaption(QStringLiteral("ANFANG"));
    Command3.setVisible(true);
    Label1.setCaption(QStringLiteral("Suche..."));
    Label2.setCaption(QStringLiteral("0"));
    List1.clear();
    // Keeps clickLine() from running between two rows; endScan() unlocks the list.
    List1.setEnabled(false);
    // One scan at a time, and the window stays while it runs.
    Command6.setEnabled(false);
    Command5.setEnabled(false);
    scanning_ = true;
    int counted = 0;
    int found = 0;
    // A copy of the main record set: the main window and its entry stay where they are.
    auto walker = s.AddressRs.clone();
    // No clone or no first row counts as a finished search of 0 rows.
    if (!walker || !walker->moveFirst()) {
        endScan(0);
        return;
    }
    static const QString kNumber = QStringLiteral("Laufendenummer"), kFirst = QStringLiteral("Vorname"),
                         kLast = QStringLiteral("Nachname"), kNotes = QStringLiteral("Bemerkung");
    auto& app = this->app();
    // Hits join the sorted list in blocks, with the counter's repaint: one merge a block
    // instead of one insert into the middle of a long list a hit.
    QStringList pending;
    // Called at every hundredth row and again after the loop: with 250 rows the hits of the last
    // 50 arrive through that final call.
    const auto flush = [this, &pending] {
        List1.addItems(pending);
        pending.clear();
    };
    // Remembered before the first doEvents(), so that any later difference shows that the file was
    // left.
    const quint64 file = s.fileTurn();
    while (!walker->eof()) {
        app.doEvents();
        // Tested before anything else after doEvents(): an unloaded window's controls must not be
        // touched any more.
        if (unloaded())
            return;
        // The file left meanwhile (closed, compacted, another one taken up): the scan did not
        // end, and nothing of that file stays listed.
        if (s.fileTurn() != file) {
            walker->close();
            cutByLeave();
            return;
        }
        if (walker->eof())
            break;
        // Option and text are read afresh for each row. A change made during the scan applies from
        // the next row on, while lines found under the old choice stay listed.
        const SyllableOption* o = option(chosenOption());
        const QString text = Text2.text();
        if (text.isEmpty()) {
            // Emptied during the scan: it ends here, the list stays as it is.
            flush();
            scanning_ = false;
            Command6.setEnabled(true);
            Command5.setEnabled(true);
            walker->close();
            return;
        }
        const QString column = o ? QString::fromLatin1(o->column) : QString();
        const QString searched =
            plat::sys::SearchedText::of(o ? walker->value(column) : QVariant(), column == kNotes);
        const auto places = SyllableScan::places(searched, text);
        if (!places.empty()) {
            // The line is built once per row and added once per place. A text found three times in
            // one entry gives three equal lines and raises Label2 by 3, so that label counts
            // places, not entries.
            const QString line =
                SyllableScan::line(walker->value(kNumber), searched,
                                   SyllableScan::namePair(walker->value(kFirst), walker->value(kLast)));
            for (int place : places) {
                pending.push_back(line);
                Label2.setCaption(QString::number(++found));
                Label2.refresh();
                Label1.setCaption(QStringLiteral("Füge Eintag zur Liste hinzu..."));
                // Shows the whole searched text with the hit selected; after several places in one
                // row the last stays marked.
                Text3.setText(searched);
                Text3.setSelStart(place);
                Text3.setSelLength(int(text.size()));
                Text3.setFocus();
            }
        }
        // Tested after the row was searched but before it is counted: a stop noticed at the 41st
        // row still lists that row's hits, and Label3 ends at 40.
        if (Label4.caption() == QLatin1String("STOP"))
            break;
        walker->moveNext();
        ++counted;
        // The counter is repainted now and then: a repaint per row would slow the scan.
        if (counted % 100 == 0) {
            flush();
            Label3.setCaption(QString::number(counted));
            Label3.refresh();
        }
    }
    flush();
    walker->close();
    endScan(counted);
}

// Hits still waiting in scan()'s block are dropped with its return, so clearing the list here is
// enough to leave no line of the old file.
void search::cutByLeave() {
    List1.clear();
    Text3.setText(QString());
    Label2.setCaption(QStringLiteral("0"));
    endScan(0, QStringLiteral("Suche nicht ausgeführt."));
}

// Sets the final texts and frees the controls that scan() locked; scanning_ is reset last, after
// which a new scan may start.
void search::endScan(int counted, const QString& said) {
    Label3.setCaption(QString::number(counted));
    Label1.setCaption(said);
    Label4.setCaption(QStringLiteral("ENDE"));
    Command3.setVisible(false);
    List1.setEnabled(true);
    Command6.setEnabled(true);
    Command5.setEnabled(true);
    scanning_ = false;
}

void search::clickLine() {
    Hauptmaske& hm = SearchWindows::main();
    // While an edit is open in the main window a click does nothing, so the entry being edited is
    // not replaced.
    if (MainWindowMode::editOpen(hm) || List1.listIndex() < 0)
        return;
    const QString line = List1.text();
    Text3.setText(line);
    // The line is the only link back to its entry; one without a number is still shown in Text3
    // but opens nothing.
    const auto number = SyllableScan::numberOf(line);
    if (!number)
        return;
    Text1.setText(QString::number(*number));
    ShowChosenEntry(*number, true);
}

} // namespace velmora
