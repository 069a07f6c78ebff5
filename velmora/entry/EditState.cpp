/*
 * Switches the main window between browsing and input, and holds the small checks made around an
 * open entry. SetEditMode records the state in the shared EditMode and turns two groups of
 * controls in opposite directions. The two tool-image methods hand a list of picture names to one
 * helper, which also adjusts the Aform buttons to match. Finding an entry by number goes through
 * EntryNumberCriterion, so text that is no number never reaches a query.
 */
#include "velmora/entry/EditState.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/Folders.h"
#include "platform/system/Sound.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/selection/Aform.h"
#include "velmora/selection/RecordToMask.h"

namespace velmora {

using namespace plat::forms;

void EditState::SetEditMode(bool flag) {
    auto& hm = EntryCommon::main();
    for (const char* name : {"beschreibung", "beschreibungbank", "beschreibungnum", "TEL_LBL", "Typenliste"})
        for (int i : hm.arrayIndexes(QString::fromLatin1(name)))
            hm.control(QString::fromLatin1(name), i)->setEnabled(flag);
    // The flag is kept as -1 or 0, so test it against 0 and not against 1.
    vm().EditMode = flag ? -1 : 0;
    hm.InfoTipo.setEnabled(!flag);
    for (int i : hm.Selector.indexes())
        hm.Selector(i).setEnabled(!flag);
    EntryCommon::enable({"Multicopy", "menuvalor"}, !flag);
}

// Only the value 1 counts as ticked: a box holding 2 does not satisfy the check. Indexes the
// window lacks are skipped.
bool EditState::CheckEntryType() {
    auto& hm = EntryCommon::main();
    for (int i = 0; i <= 6; ++i)
        if (hm.Typenliste.exists(i) && hm.Typenliste(i).value() == 1)
            return true;
    MsgBox(QStringLiteral(
               "Keine Selektierung in der Option 'Typ'\rWählen Sie eine Option des Typs um zu speichern"),
           vbOKOnly + vbCritical, QStringLiteral("Eintrag nicht komplet !"));
    return false;
}

namespace {

// Pairs by position: the picture of images[i] goes onto buttons[i], so each caller's list must
// keep the order of the buttons. A pair with a missing control keeps its old picture.
void toolImages(const char* images[4], bool aformButtons) {
    auto& hm = EntryCommon::main();
    const char* buttons[4] = {"Command3D13", "Command3D25", "Command3D24", "Command3D23"};
    for (int i = 0; i < 4; ++i) {
        auto* b = dynamic_cast<CommandButton*>(hm.control(QString::fromLatin1(buttons[i])));
        auto* img = dynamic_cast<Image*>(hm.control(QString::fromLatin1(images[i])));
        if (b && img)
            b->setPicture(img->picture());
    }
    auto& af = Application::current().get<Aform>();
    for (const char* name : {"Command6", "Command8"})
        if (Control* c = af.control(QString::fromLatin1(name)))
            c->setVisible(aformButtons);
    EntryCommon::enable({"menuetqconf"}, aformButtons);
}

} // namespace

void EditState::ShowEditToolImages() {
    const char* images[4] = {"bildbild", "bildpaste", "bildcopy", "bildrecortar"};
    toolImages(images, false);
}

void EditState::ShowBrowseToolImages() {
    const char* images[4] = {"bildwinfile", "bildwinword", "bildordem", "bildselect"};
    toolImages(images, true);
}

void EditState::playsomeditar() {
    auto& hm = EntryCommon::main();
    if (MainWindowMode::editOpen(hm))
        return;
    // The refresh paints the red at once; without it the blue set below could replace it before
    // anything was drawn.
    hm.LaufendeNummer.setBackColor(Rgb(255, 0, 0));
    hm.LaufendeNummer.refresh();
    if (EntryCommon::option("SSCheck7"))
        plat::sys::Sound::play(plat::sys::Folders::join(vm().WorkDir, QStringLiteral("pleaseedit.wav")));
    hm.LaufendeNummer.setBackColor(Rgb(0, 0, 255));
    hm.AdresseAendern.setFocus();
}

bool EditState::ReturnToLastEntry() {
    Velmora& s = vm();
    if (!s.AddressRs.isOpen() || s.AddressRs.recordCount() == 0)
        return false;
    // The mask is filled only after the find has hit, so a miss leaves the values on display
    // alone.
    return EntryCommon::findEntry(s.AddressRs, EntryCommon::main().Label36.caption()) && RecordToMask();
}

QString EditState::EntryNumberCriterion(const QString& numberText) {
    // " 12 " becomes [Laufendenummer] = 12, an unquoted number, while "12a" gives an empty string.
    const auto n = EntryCommon::wholeNumber(numberText);
    return n ? QStringLiteral("[Laufendenummer] = %1").arg(*n) : QString();
}

} // namespace velmora
