/*
 * Moves the 25 field captions of the main window between its labels and a sequential caption file,
 * one item per label in index order. A read goes through the window's caption list first, then
 * sets a fixed group of labels back to built-in texts. A write takes what the labels show, so a
 * built-in text set back by a read is also what the next write stores.
 */
#include "velmora/entry/FieldCaptionFile.h"

#include "platform/system/SeqFileReader.h"
#include "platform/system/SeqFileWriter.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/entry/EntryState.h"
#include "velmora/mainwindow/Hauptmaske.h"

namespace velmora {

namespace {

// The captions the window is made with, by label index.
constexpr const char* kStored[25] = {
    "Schluessel:", "Titel:",    "Firma:",  "Departament:", "Nachname:",  "Vorname:",       "Strasse:",
    "Staat:",      "Stadteil:", "PLZ:",    "Stadt:",       "Landescod:", "Land:",          "Geburtstag:",
    "Telefon:",    "Telefax:",  "Notizen", "Celphone:",    "Texto:",     "Firmenreg.-nr:", "Staatsregister:",
    "Passport:",   "Postfach:", "Bild:",   "Partei:"};

// The captions a read sets back, in the order they are set.
constexpr int kFixedMenu[] = {0, 1, 5, 4, 2, 6, 9, 8, 11, 14, 15, 10, 7, 12};

} // namespace

QString FieldCaptionFile::storedCaption(int index) {
    return index >= 0 && index < 25 ? QString::fromUtf8(kStored[index]) : QString();
}

bool FieldCaptionFile::read(const QString& path, FixedSet fixed) {
    auto& hm = EntryCommon::main();
    auto& list = EntryState::of(hm).FieldCaptionList;
    plat::sys::SeqFileReader in;
    const bool opened = in.open(path);
    // A missing or unreadable item leaves list[i] alone, so a file of 10 items changes entries 0
    // to 9 and labels 10 to 24 show what the list already held.
    for (int i = 0; i <= 24; ++i) {
        QString item;
        if (opened && !in.atEnd() && in.readValue(item))
            list[i] = item;
        hm.beschreibung(i).setCaption(list[i]);
    }
    // Must run after the loop above, which would otherwise overwrite these labels. Only 3, 13 and
    // 16 to 24 keep the file's text, and Startup takes 13 out of that group as well.
    for (int i : kFixedMenu)
        hm.beschreibung(i).setCaption(storedCaption(i));
    if (fixed == FixedSet::Startup)
        hm.beschreibung(13).setCaption(storedCaption(13));
    return opened;
}

bool FieldCaptionFile::write(const QString& path, QString* error) {
    auto& hm = EntryCommon::main();
    plat::sys::SeqFileWriter out(path);
    for (int i = 0; i <= 24; ++i)
        out.writeText(hm.beschreibung(i).caption());
    if (out.commit())
        return true;
    if (error)
        *error = out.errorString();
    return false;
}

} // namespace velmora
