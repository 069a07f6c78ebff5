/*
 * Brings a deleted entry back by loading its file into the mask as a new entry.
 * RestoreDeletedEntry() first refuses states in which it must not run, then asks for the file,
 * starts a new entry if none is open, and fills the controls by position in DeletedEntryFileOrder.
 * It adds a row but does not save it; the main window is left in new-entry mode with the button
 * reading "Speichern". Controls of the main window are reached by name through one shared
 * FormsControlAccess.
 */
#include "velmora/entry/DeletedEntryRestore.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/FormsControlAccess.h"
#include "platform/forms/Image.h"
#include "platform/system/Folders.h"
#include "platform/system/SeqFileReader.h"
#include "velmora/core/AddressRecord.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/DeletedEntryFile.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/selection/EntryMask.h"
#include "velmora/settings/config.h"

#include <QFileInfo>
#include <array>

namespace velmora {

using namespace plat::forms;

namespace {

// An upper bound for reading; the 94 values of a complete file fit below it.
constexpr int kMaxValues = 100;

// Control states of a new entry, in this order.
const struct {
    // Window and control are looked up by name when the states are applied, so a renamed control
    // needs its entry here changed too.
    const char* window;
    const char* control;
    bool enabled;
} kNewEntryStates[] = {
    {"Hauptmaske", "AdresseAendernAbbruch", false},
    {"Hauptmaske", "NeueAdresseAbbruch", true},
    {"Hauptmaske", "Command3D15", false},
    {"Hauptmaske", "Command3D16", false},
    {"Hauptmaske", "menumaladata", false},
    {"Hauptmaske", "EinzNachvorne", false},
    {"Hauptmaske", "EinznachHinten", false},
    {"Hauptmaske", "Menucolar", true},
    {"Hauptmaske", "menuapagar", true},
    {"Hauptmaske", "menuauto", false},
    {"Hauptmaske", "menusilabas", false},
    {"mala", "Schnelleauswahlliste", false},
    {"Hauptmaske", "Command1", true},
};

// Switched off last, after addNew and the second ShowRecordPosition.
const char* const kDisabledAfterStart[] = {"AdresseLoeschen", "NachAdresseSuchen", "Command5",
                                           "Text1",           "AdresseAendern",    "Command3D8"};

FormsControlAccess& access() {
    static FormsControlAccess a;
    return a;
}

// A property that cannot be read gives a null QVariant, which callers see as an empty text or 0.
QVariant mainGet(const char* control, const char* property) {
    return access()
        .get(ControlRef{QStringLiteral("Hauptmaske"), QString::fromLatin1(control), -1},
             QString::fromLatin1(property))
        .value_or(QVariant());
}

// Index -1 addresses a single control; 0 and up address an element of a control array such as
// Typenliste.
bool mainSet(const char* control, const char* property, const QVariant& value, int index = -1) {
    return access().set(ControlRef{QStringLiteral("Hauptmaske"), QString::fromLatin1(control), index},
                        QString::fromLatin1(property), value);
}

void copyPicture(Form& main, const char* button, const char* image) {
    auto* b = dynamic_cast<CommandButton*>(main.control(QString::fromLatin1(button)));
    auto* i = dynamic_cast<Image*>(main.control(QString::fromLatin1(image)));
    if (b && i)
        b->setPicture(i->picture());
}

// Puts the main window into new-entry mode and adds a row to AddressRs. Sort field and bookmark
// are saved first, because moveLast and addNew below leave the current row.
void startNewEntry() {
    auto& s = vm();
    Form* main = Application::current().byName(QStringLiteral("Hauptmaske"));
    mainSet("NeueAdresse", "MousePointer", vbHourglass);
    s.SavedSortField = s.SortField;
    // An empty table has no row to mark, so SavedBookmark then keeps its former value.
    if (s.AddressRs.recordCount() > 0)
        s.SavedBookmark = s.AddressRs.bookmark();
    mainSet("LaufendeNummer", "Caption", QString());
    for (const auto& st : kNewEntryStates)
        access().set(ControlRef{QString::fromLatin1(st.window), QString::fromLatin1(st.control), -1},
                     QStringLiteral("Enabled"), st.enabled);
    // Halved once per new entry: this function runs only while the caption is "&Neu", and the next
    // line changes it.
    mainSet("NeueAdresse", "Width", mainGet("NeueAdresse", "Width").toDouble() / 2);
    mainSet("NeueAdresse", "Caption", QStringLiteral("Speichern"));
    for (const char* c : {"SSCommand4", "SSCommand6", "Command3D2"})
        mainSet(c, "Visible", true);
    if (main) {
        for (const char* c : {"SSCommand2", "SSCommand7", "SSCommand5"})
            copyPicture(*main, c, "Leerbild");
        copyPicture(*main, "Command3D2", "Image6");
    }
    // Any value other than 0 marks a new entry; RestoreDeletedEntry tests this to tell it from an
    // edit of an existing one.
    s.NewEntryMode = -1;
    ShowRecordPosition();
    ClearMask();
    // Must follow ClearMask. The restored file can still change this box through fillMask.
    mainSet("Typenliste", "Value", int(vbChecked), 6);
    // The preview number: the last running number plus one (none in an empty table).
    if (s.AddressRs.moveLast()) {
        bool ok = false;
        // Read before addNew, while the last row is current: a last number of 41 shows 42. A value
        // that is no number leaves the label empty, as set above.
        const qlonglong last = s.AddressRs.value(QStringLiteral("Laufendenummer")).toLongLong(&ok);
        if (ok)
            mainSet("LaufendeNummer", "Caption", QString::number(last + 1));
    }
    s.AddressRs.addNew();
    ShowRecordPosition();
    for (const char* c : kDisabledAfterStart)
        mainSet(c, "Enabled", false);
    mainSet("NeueAdresse", "MousePointer", vbDefault);
}

// Up to 100 values as the writer wrote them; an unreadable file gives none.
std::array<QString, kMaxValues + 1> readValues(const QString& path) {
    // Values are stored from index 1, hence the extra element. Slots past the end of a short file
    // stay empty.
    std::array<QString, kMaxValues + 1> values;
    plat::sys::SeqFileReader in;
    if (!in.open(path))
        return values;
    for (int k = 1; k <= kMaxValues && !in.atEnd(); ++k)
        if (!in.readValue(values[k]))
            break;
    return values;
}

// Spreads the values over the controls in the order the writer used. k advances by one per column
// and by seven for the type boxes, so it ends at 95 after 94 values.
void fillMask(const std::array<QString, kMaxValues + 1>& values) {
    int k = 1;
    for (const char* name : DeletedEntryFileOrder) {
        const AddressColumn* column = findAddressColumn(name);
        if (column && column->control.kind == MaskKind::TypeBoxes) {
            for (int i = 0; i <= 6; ++i, ++k) {
                bool ok = false;
                const int state = values[k].trimmed().toInt(&ok);
                // Only the three check box states are taken; an empty or foreign value leaves the
                // box as it was.
                if (ok && state >= vbUnchecked && state <= vbGrayed)
                    mainSet("Typenliste", "Value", state, i);
            }
            continue;
        }
        if (column)
            WriteMaskControl(column->control, values[k]);
        // Counted also for a column that is not found, so the values after it still meet their own
        // controls.
        ++k;
    }
}

} // namespace

// Runs the whole restore and reports how it ended. Nothing in the mask or the recordset is changed
// until a file has been chosen.
RestoreResult RestoreDeletedEntry() {
    auto& s = vm();
    if (s.isReadOnly())
        return RestoreResult::ReadOnly;
    if (!s.AddressRs.isOpen()) {
        MsgBox(QStringLiteral("Es ist keine Adressdatenbank geöffnet. Ein gelöschter Eintrag kann nicht "
                              "wiederhergestellt werden."),
               vbOKOnly + vbExclamation);
        return RestoreResult::Refused;
    }
    // The open edit would be lost under the restored values.
    if (mainGet("AdresseAendern", "Caption").toString() == QLatin1String("OK") ||
        (s.EditMode != 0 && s.NewEntryMode == 0)) {
        MsgBox(QStringLiteral("Bitte beenden Sie zuerst die Bearbeitung des Eintrags."),
               vbOKOnly + vbExclamation);
        return RestoreResult::Refused;
    }
    // The button's caption tells the state: "&Neu" means a new entry must be started, "Speichern"
    // that one is open and will be filled. With any other caption the restore gives up as Busy.
    const QString caption = mainGet("NeueAdresse", "Caption").toString();
    const bool startNew = caption == QLatin1String("&Neu");
    if (!startNew && caption != QLatin1String("Speichern"))
        return RestoreResult::Busy;

    auto& dialog = Application::current().get<config>().CMDialog1;
    auto& st = dialog.state();
    // An earlier file name must not be offered again or taken for the new choice.
    st.fileName.clear();
    st.dialogTitle = QStringLiteral("Gelöschten Einträge wiederherstellen");
    st.filter = QStringLiteral("Gelöschte Einträge (*.dat)|*.dat|");
    st.filterIndex = 1;
    st.flags = 4;
    st.initDir = s.WorkDir;
    // Cancelling here comes before startNewEntry, so no row is added.
    if (!dialog.showOpen())
        return RestoreResult::Cancelled;
    // A bare name such as "42.dat" is looked for in WorkDir; an absolute path is used as it is.
    const QString path =
        QFileInfo(st.fileName).isAbsolute() ? st.fileName : plat::sys::Folders::join(s.WorkDir, st.fileName);

    if (startNew)
        startNewEntry();
    // The mask must already be in new-entry mode, since startNewEntry clears it and would wipe the
    // values.
    fillMask(readValues(path));
    return RestoreResult::Restored;
}

// Connects the restore to Command7. The result is dropped here, so any message for the user has to
// come from RestoreDeletedEntry itself.
void installDeletedEntryRestore(config& w) {
    w.Command7.onClick = [] { RestoreDeletedEntry(); };
}

} // namespace velmora
