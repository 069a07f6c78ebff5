/*
 * Copies an entry through a flat buffer of 88 texts kept in the window's EntryState. Both methods
 * address it by fixed slot numbers, so any change to the layout must be made in both. The slots
 * run without gaps: 0-22 feld, 23 Bemerkung, 24-26 feldbank, 27-33 Typenliste, 34-43 FeldA, 44-53
 * feldB, 54-57 feldnum, 58-74 prog, 75-78 tel and 79-87 the stored columns. Pasting depends on the
 * EntryCopied flag that a completed copy sets.
 */
#include "velmora/entry/EntryCopy.h"

#include "platform/forms/Application.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/entry/EntryState.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/selection/Aform.h"
#include "velmora/selection/RecordToMask.h"

namespace velmora {

using namespace plat::forms;

namespace {

// Slots 79 to 87: a stored column and the box it is pasted into.
struct StoredSlot {
    const char* column;
    const char* box;
};
// The position decides the slot: vorwahl is 79 and CampoM2 is 87. Another pair needs a larger
// buffer and higher loop bounds in both methods.
constexpr StoredSlot kStored[9] = {{"vorwahl", "Ramal"}, {"Partei", "Partido"}, {"Video", "Text10"},
                                   {"imagem", "Text11"}, {"Som", "Text9"},      {"Campo1", "Text12"},
                                   {"Campo2", "Text13"}, {"CampoM1", "Text14"}, {"CampoM2", "Text15"}};

// The control names count from one: index 0 is tel1 and index 3 is tel4.
TextBox& tel(Hauptmaske& hm, int i) {
    return hm.ctl<TextBox>(QStringLiteral("tel%1").arg(i + 1));
}

} // namespace

void EntryCopy::menucopyClick() {
    auto& hm = EntryCommon::main();
    // Outside input the copy is of the entry shown as the file holds it now.
    const bool input = MainWindowMode::editOpen(hm);
    // Comes before the first write to the buffer, so a refusal leaves an earlier copy intact and
    // still ready to paste.
    if (!ShownEntryNowOutsideInput())
        return;
    auto& af = Application::current().get<Aform>();
    auto& state = EntryState::of(hm);
    auto& b = state.EntryCopyBuffer;
    for (int i = 0; i <= 22; ++i)
        b[i] = hm.feld(i).text();
    b[23] = hm.Bemerkung.text();
    for (int i = 0; i <= 2; ++i)
        b[24 + i] = hm.feldbank(i).text();
    for (int i = 0; i <= 6; ++i)
        b[27 + i] = QString::number(hm.Typenliste(i).value());
    // These controls are numbered from 1, hence the offsets one below the first slot: FeldA(1)
    // goes to 34 and feldB(1) to 44.
    for (int i = 1; i <= 10; ++i) {
        b[33 + i] = af.FeldA(i).text();
        b[43 + i] = af.feldB(i).caption();
    }
    for (int i = 0; i <= 3; ++i)
        b[54 + i] = hm.feldnum(i).text();
    for (int i = 1; i <= 17; ++i)
        b[57 + i] = hm.prog(i).text();
    for (int i = 0; i <= 3; ++i)
        b[75 + i] = tel(hm, i).text();
    const auto& rs = vm().AddressRs;
    // During input there may be no current row; the nine column slots are then stored empty
    // instead of reading from nowhere.
    const bool row = rs.isOpen() && !rs.bookmark().isEmpty();
    for (int i = 0; i < 9; ++i) {
        const QString column = QString::fromLatin1(kStored[i].column);
        // During input the open row's; otherwise the values just read with the boxes.
        b[79 + i] = input ? (row ? rs.text(column) : QString()) : vm().Shown.text(column);
    }
    state.EntryCopied = true;
}

void EntryCopy::MenucolarClick() {
    auto& hm = EntryCommon::main();
    auto& state = EntryState::of(hm);
    // Nothing to paste before a copy in this run: an open entry is not emptied by mistake.
    if (!MainWindowMode::editOpen(hm) || !state.EntryCopied)
        return;
    auto& af = Application::current().get<Aform>();
    const auto& b = state.EntryCopyBuffer;
    // Stays raised while the boxes are filled and is lowered once at the end. It is a counter, so
    // an outer raise survives; a return added in between would leave it raised.
    ++state.UserInput;
    for (int i = 0; i <= 22; ++i)
        hm.feld(i).setText(b[i]);
    hm.Bemerkung.setText(b[23]);
    for (int i = 0; i <= 2; ++i)
        hm.feldbank(i).setText(b[24 + i]);
    for (int i = 0; i <= 6; ++i) {
        bool ok = false;
        const int v = b[27 + i].toInt(&ok);
        // Only 0, 1 and 2 are accepted. Text that is no number, or a value such as 5, leaves the
        // box as it is.
        if (ok && v >= 0 && v <= 2)
            hm.Typenliste(i).setValue(v);
    }
    for (int i = 1; i <= 10; ++i) {
        af.FeldA(i).setText(b[33 + i]);
        af.feldB(i).setCaption(b[43 + i]);
    }
    for (int i = 0; i <= 3; ++i)
        hm.feldnum(i).setText(b[54 + i]);
    for (int i = 1; i <= 17; ++i)
        hm.prog(i).setText(b[57 + i]);
    for (int i = 0; i <= 3; ++i)
        tel(hm, i).setText(b[75 + i]);
    for (int i = 0; i < 9; ++i) {
        // The target can be either kind of text box, so both casts are tried. A missing control
        // fails both and its slot is skipped.
        Control* c = hm.control(QString::fromLatin1(kStored[i].box));
        if (auto* rich = dynamic_cast<RichTextBox*>(c))
            rich->setText(b[79 + i]);
        else if (auto* box = dynamic_cast<TextBox*>(c))
            box->setText(b[79 + i]);
    }
    --state.UserInput;
}

} // namespace velmora
