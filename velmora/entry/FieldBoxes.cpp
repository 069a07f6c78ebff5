/*
 * Gives the data boxes of the entry mask their common behaviour: text limits, focus colours, hints
 * and the pick list. A box is addressed by a group and an index, which small lookup functions turn
 * into the text box, its caption and its table column. On a change the text is held to the size of
 * the column; on focus the current colours are saved, and on leaving they are put back. The saved
 * colours sit in single shared slots, so a box must lose the focus before the next one gains it.
 */
#include "velmora/entry/FieldBoxes.h"

#include "platform/forms/Application.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/BirthdayRule.h"
#include "velmora/entry/EditState.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/entry/EntryState.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/selection/Cidadefrm.h"

namespace velmora {

using namespace plat::forms;

namespace {

// The position in this table is the index of the feld box, from 0 to 22, so reordering the names
// would tie boxes to the wrong columns.
constexpr const char* kMainColumns[23] = {
    "Schluessel",     "Titel",          "Firma",    "Departament", "Nachname",
    "Vorname",        "Strasse",        "Staat",    "Stadteil",    "PLZ",
    "Stadt",          "Landescod",      "Land",     "Geburtstag",  "Telefon",
    "Telefax",        "Telex",          "Celphone", "Texto",       "Firmenregisternummer",
    "Staatsregister", "Passportnummer", "Postfach"};
constexpr const char* kBankColumns[3] = {"BankLeitZahl", "Kontonummer", "Bank"};
constexpr const char* kBankHints[3] = {"Bankleitzahl - Button = Nummer kopieren ",
                                       "Kontonummer - Button = Nummer kopieren ",
                                       "Homepage der Bankverbindung - Button = Bank-Homepage starten "};
constexpr const char* kNumberHints[4] = {"E-Mail 1", "E-Mail 2", "Homepage", "KFZ-nummer"};

// Index of "Geburtstag" in kMainColumns; the two must be moved together.
constexpr int kBirthday = 13;

bool editModeOn() {
    return vm().EditMode != 0;
}

// Text that is no number, such as an empty slot before the first save, gives no value. The callers
// then leave the colour alone instead of painting with 0, which is black.
std::optional<OleColor> colourOf(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<OleColor>(OleColor(v)) : std::nullopt;
}

} // namespace

// Phone indexes 0 to 3 are the boxes tel1 to tel4 and 4 is Ramal; Party is a single box, so its
// index is ignored.
TextBox& FieldBoxes::box(Group g, int i) {
    auto& hm = EntryCommon::main();
    switch (g) {
    case Group::Main:
        return hm.feld(i);
    case Group::Bank:
        return hm.feldbank(i);
    case Group::Number:
        return hm.feldnum(i);
    case Group::Party:
        return hm.Partido;
    case Group::Phone:
        return i == 4 ? hm.Ramal : hm.ctl<TextBox>(QStringLiteral("tel%1").arg(i + 1));
    }
    return hm.Partido;
}

// Party takes caption 24, outside the 0 to 22 of the main columns.
Label& FieldBoxes::caption(Group g, int i) {
    auto& hm = EntryCommon::main();
    switch (g) {
    case Group::Main:
        return hm.beschreibung(i);
    case Group::Bank:
        return hm.ctl<Label>(QStringLiteral("beschreibungbank"), i);
    case Group::Number:
        return hm.beschreibungnum(i);
    case Group::Party:
        return hm.beschreibung(24);
    case Group::Phone:
        return hm.ctl<Label>(QStringLiteral("TEL_LBL"), i);
    }
    return hm.beschreibung(24);
}

// Names the label whose colour gotFocus saves, which is not always the box's own caption. The bank
// and number boxes and tel1 to tel4 use caption 0, so lostFocus gives their captions the colour of
// that one.
Label& FieldBoxes::colourKept(Group g, int i) {
    auto& hm = EntryCommon::main();
    switch (g) {
    case Group::Main:
        return hm.beschreibung(i);
    case Group::Bank:
    case Group::Number:
        return hm.beschreibung(0);
    case Group::Party:
        return hm.beschreibung(24);
    case Group::Phone:
        return i == 4 ? hm.ctl<Label>(QStringLiteral("TEL_LBL"), 4) : hm.beschreibung(0);
    }
    return hm.beschreibung(0);
}

// Number and phone columns count from one: Number 2 is "C3" and Phone 0 is "TEL1", while Phone 4
// is "vorwahl".
QString FieldBoxes::column(Group g, int i) {
    switch (g) {
    case Group::Main:
        return QString::fromLatin1(kMainColumns[i]);
    case Group::Bank:
        return QString::fromLatin1(kBankColumns[i]);
    case Group::Number:
        return QStringLiteral("C%1").arg(i + 1);
    case Group::Party:
        return QStringLiteral("Partei");
    case Group::Phone:
        return i == 4 ? QStringLiteral("vorwahl") : QStringLiteral("TEL%1").arg(i + 1);
    }
    return {};
}

// Returns the longest text allowed, or -1 for no limit. The birthday is measured by the current
// date text and not by its column: a date written with ten characters gives 10.
int FieldBoxes::limit(Group g, int i) {
    if (g == Group::Main && i == kBirthday)
        return int(EntryCommon::dateText().size());
    const auto& rs = vm().AddressRs;
    // Without an address table there is no size to hold the box to.
    if (!rs.isOpen())
        return -1;
    const auto field = rs.field(column(g, i));
    // A missing column leaves a main box unlimited, but gives the other groups 0, which change()
    // takes as a real limit and so empties the box.
    if (!field.isValid())
        return g == Group::Main ? -1 : 0;
    return field.size() > 0 ? field.size() : -1;
}

void FieldBoxes::change(Group g, int i) {
    auto& hm = EntryCommon::main();
    auto& state = EntryState::of(hm);
    // Setting the text below can raise this change again; the depth counter makes that nested call
    // return at once.
    if (state.BoxRuleDepth > 0)
        return;
    TextBox& b = box(g, i);
    const int n = limit(g, i);
    if (n < 0)
        return;
    const QString text = b.text();
    const QString number = QStringLiteral(" %1").arg(n);
    // No path between here and the matching decrement returns early; a return added there would
    // leave the rules switched off for all boxes.
    ++state.BoxRuleDepth;
    if (g == Group::Main && i == kBirthday) {
        // Only what the user types or pastes is shaped; a birthday shown from the table
        // stays as it is stored.
        if (b.hasFocus() || state.UserInput > 0) {
            const auto r = BirthdayRule::apply(text, EntryCommon::dateSeparator().at(0), n);
            // Judged by the text as entered, before shaping, so the user is told even when the
            // shaped result fits.
            if (text.size() > n)
                EntryCommon::notice(QStringLiteral("Das Feld ") + caption(g, i).caption() +
                                    QStringLiteral(" verfügt nur über ") + number +
                                    QStringLiteral(" Schriftzeichen"));
            // An unchanged text is not written back, which leaves the caret where the user has it;
            // a negative caret means that no new place is given.
            if (r.text != text) {
                b.setText(r.text);
                if (r.caret >= 0)
                    b.setSelStart(r.caret);
            }
        }
    } else if (text.size() > n) {
        // Number boxes are cut in one step, take the focus back and give one notice, after the
        // cut.
        if (g == Group::Number) {
            b.setText(text.left(n));
            b.setSelStart(n);
            b.setFocus();
            EntryCommon::notice(QStringLiteral("O campo ") + caption(g, i).caption() +
                                QStringLiteral(" suporta somente ") + number + QStringLiteral(" caractéres"));
        } else {
            // One character per pass, each pass with its notice, as a nested change would.
            for (qsizetype len = text.size(); len > n; --len) {
                EntryCommon::notice(QStringLiteral("Das Feld ") + caption(g, i).caption() +
                                    QStringLiteral(" verfügt nur über ") + number +
                                    QStringLiteral(" Schriftzeichen"));
                // Cuts from the text as it was on entry: with a limit of 5 and eight characters
                // the passes leave 7, 6 and 5, after three notices.
                b.setText(text.left(len - 1));
                b.setSelStart(int(len - 1));
            }
        }
    }
    --state.BoxRuleDepth;
}

void FieldBoxes::gotFocus(Group g, int i) {
    auto& hm = EntryCommon::main();
    auto& state = EntryState::of(hm);
    TextBox& b = box(g, i);
    QString identity = QString::number(i);
    if (g == Group::Bank)
        identity = QStringLiteral("Bank %1").arg(i);
    else if (g == Group::Party || (g == Group::Phone && i == 4))
        identity = b.text();
    else if (g == Group::Phone)
        identity = QStringLiteral("Tel%1").arg(i + 1);
    // The label records which box was entered last. Main and number boxes both give the bare
    // index, so feld(2) and feldnum(2) read the same; Party and Ramal give their text instead.
    hm.ctl<Label>(QStringLiteral("Label10")).setCaption(identity);
    if (!editModeOn()) {
        if (EntryCommon::option("SSCheck4"))
            EditState::playsomeditar();
        // Outside edit mode a box does not hold the focus: it goes to the edit button, and no
        // colours are saved.
        hm.AdresseAendern.setFocus();
        return;
    }
    // All three colours are saved before the first one is changed, otherwise the highlight itself
    // would be restored later.
    vm().SavedFieldColor = QString::number(colourKept(g, i).foreColor());
    const QVariant focusColour = EntryCommon::configValue("Label34", "ForeColor");
    if (focusColour.isValid())
        caption(g, i).setForeColor(OleColor(focusColour.toLongLong()));
    hm.SavedBoxBackColor = QString::number(b.backColor());
    state.SavedBoxForeColor = QString::number(b.foreColor());
    // With this option the box turns to black on white while it has the focus.
    if (EntryCommon::option("Check3D10")) {
        b.setBackColor(0xFFFFFF);
        b.setForeColor(0);
    }
    if (EntryCommon::option("Check3D12"))
        b.setSelStart(int(b.text().size()));
}

void FieldBoxes::lostFocus(Group g, int i) {
    auto& hm = EntryCommon::main();
    auto& state = EntryState::of(hm);
    TextBox& b = box(g, i);
    const auto back = colourOf(hm.SavedBoxBackColor);
    const auto fore = colourOf(state.SavedBoxForeColor);
    const auto captionColour = colourOf(vm().SavedFieldColor);
    // Edit mode can end while a box still has the focus. The saved colours are then put back
    // whatever the option says, and the focus goes to the edit button.
    if (!editModeOn()) {
        if (back)
            b.setBackColor(*back);
        if (fore)
            b.setForeColor(*fore);
        if (captionColour)
            caption(g, i).setForeColor(*captionColour);
        hm.AdresseAendern.setFocus();
        return;
    }
    if (captionColour)
        caption(g, i).setForeColor(*captionColour);
    // gotFocus changes the box colours only under this option, so they are restored under the same
    // one; the caption is handled without it.
    if (EntryCommon::option("Check3D10")) {
        if (back)
            b.setBackColor(*back);
        if (fore)
            b.setForeColor(*fore);
    }
}

// Reached by double click and by Enter, so the check for an open edit stands here once for both.
void FieldBoxes::pickList(int i) {
    if (!MainWindowMode::editOpen(EntryCommon::main()))
        return;
    Cidadefrm::openForField(i);
}

void FieldBoxes::install(Hauptmaske& hm) {
    const struct {
        Group group;
        const char* name;
    } groups[] = {{Group::Main, "feld"}, {Group::Bank, "feldbank"}, {Group::Number, "feldnum"}};
    for (const auto& grp : groups) {
        const Group g = grp.group;
        // Runs over the indexes the window really has, so gaps in a control array do no harm.
        for (int i : hm.arrayIndexes(QString::fromLatin1(grp.name))) {
            auto& b = hm.ctl<TextBox>(QString::fromLatin1(grp.name), i);
            b.onChange = [g, i] { change(g, i); };
            b.onGotFocus = [g, i] { gotFocus(g, i); };
            b.onLostFocus = [g, i] { lostFocus(g, i); };
        }
    }
    hm.Partido.onChange = [] { change(Group::Party, 0); };
    hm.Partido.onGotFocus = [] { gotFocus(Group::Party, 0); };
    hm.Partido.onLostFocus = [] { lostFocus(Group::Party, 0); };
    for (int i = 0; i <= 4; ++i) {
        auto& b = i == 4 ? hm.Ramal : hm.ctl<TextBox>(QStringLiteral("tel%1").arg(i + 1));
        // The phone boxes get focus handling but no change handler here, so change() does not hold
        // them to a column size.
        b.onGotFocus = [i] { gotFocus(Group::Phone, i); };
        b.onLostFocus = [i] { lostFocus(Group::Phone, i); };
    }

    for (int i : hm.feld.indexes()) {
        auto& b = hm.feld(i);
        b.onDblClick = [i] { pickList(i); };
        b.onKeyDown = [i](int& key, int) {
            // 13 is the Enter key; the key itself is passed on unchanged.
            if (key == 13)
                pickList(i);
        };
        b.onMouseMove = [i](int, int, double, double) {
            auto& w = EntryCommon::main();
            // The caption is read at each move, so a renamed field shows its current name in the
            // hint.
            QString hint = QStringLiteral("Feld: ") + w.beschreibung(i).caption();
            if (MainWindowMode::editOpen(w))
                hint += QStringLiteral(" Doppelklick für Auswahlbox");
            EntryCommon::setStatus(hint);
        };
    }
    for (int i : hm.feldbank.indexes())
        if (i >= 0 && i < 3) {
            // The double click belongs to the bank actions; the hint is ours.
            hm.feldbank(i).onMouseMove = [i](int, int, double, double) {
                EntryCommon::setStatus(QString::fromLatin1(kBankHints[i]));
            };
        }
    // The bound matches the four entries of kNumberHints; a box beyond them gets no hint instead
    // of reading past the array.
    for (int i : hm.feldnum.indexes())
        if (i >= 0 && i < 4)
            hm.feldnum(i).onMouseMove = [i](int, int, double, double) {
                EntryCommon::setStatus(QString::fromLatin1(kNumberHints[i]));
            };
}

} // namespace velmora
