/*
 * Lets the user gather field names from the address table in a target list and writes those fields
 * of the main list to a text file. load fills the source list and restores the Horizontal switch;
 * the add and delete handlers change only the target list, and buttonStates then sets which
 * buttons can be used. exportClick asks for the file name and passes it to WriteExportFile, which
 * reads the target list and the switch at that moment. close stores the switch, unloads the window
 * and brings the main window back to its entry.
 */
#include "velmora/selection/frmExport.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "velmora/core/Velmora.h"
#include "velmora/selection/ExportTextFile.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/settings/SettingsItems.h"

namespace velmora {

using namespace plat::forms;

namespace {

const FormDesign kForm{.name = "frmExport",
                       .caption = "Datenbank Export",
                       .width = 6300,
                       .height = 4500,
                       .borderStyle = 3,
                       .minButton = false,
                       .maxButton = false,
                       .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::ListBox, .name = "Datenfelder", .left = 120, .top = 120, .width = 2280, .height = 3000},
    {.kind = Kind::CommandButton, .name = "Uebernehmen", .left = 2520, .top = 240, .width = 1260, .height = 360, .caption = "hinzufügen >>"},
    {.kind = Kind::CommandButton, .name = "Rueckgaengig", .left = 2520, .top = 720, .width = 1260, .height = 360, .caption = "löschen <<", .enabled = false},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 2520, .top = 1320, .width = 1260, .height = 360, .caption = "alle >>"},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 2520, .top = 1800, .width = 1260, .height = 360, .caption = "alle <<"},
    {.kind = Kind::ListBox, .name = "DatenfelderExport", .left = 3900, .top = 120, .width = 2280, .height = 3000},
    {.kind = Kind::Check3D, .name = "Check3D1", .left = 120, .top = 3240, .width = 1800, .height = 300, .caption = "Horizontal"},
    {.kind = Kind::CommandButton, .name = "Export", .left = 2400, .top = 3240, .width = 1740, .height = 360, .caption = "Exportieren..."},
    {.kind = Kind::Command3D, .name = "Command3D1", .left = 4440, .top = 3240, .width = 1740, .height = 360, .caption = "Schliessen"},
    {.kind = Kind::Panel3D, .name = "Infozeile", .top = 3720, .width = 6300, .height = 300, .alignment = 1},
    {.kind = Kind::CommonDialog, .name = "CommonD"},
};
// clang-format on

constexpr int kMaxFields = 54;

} // namespace

frmExport::frmExport() : Form(kForm, kControls) {
    onLoad = [this] { load(); };
    Datenfelder.onClick = [this] { Uebernehmen.setEnabled(true); };
    Datenfelder.onDblClick = [this] { add(); };
    Uebernehmen.onClick = [this] { add(); };
    // The target list is emptied first, so fields chosen before do not appear twice.
    Command1.onClick = [this] {
        DatenfelderExport.clear();
        for (int i = 0; i < Datenfelder.listCount(); ++i)
            DatenfelderExport.addItem(Datenfelder.list(i));
        buttonStates();
    };
    Command2.onClick = [this] {
        DatenfelderExport.clear();
        buttonStates();
    };
    DatenfelderExport.onClick = [this] { Rueckgaengig.setEnabled(DatenfelderExport.listIndex() >= 0); };
    DatenfelderExport.onDblClick = [this] { removeChosen(); };
    Rueckgaengig.onClick = [this] { removeChosen(); };
    Export.onClick = [this] { exportClick(); };
    Command3D1.onClick = [this] { close(); };
    closeBy(Command3D1);
    // Escape only hides the window; storing the switch and refreshing the main window belong to
    // close.
    onKeyDown = [this](int& key, int) {
        if (key == vbKeyEscape) {
            key = 0;
            hide();
        } else if (key == vbKeyF1) {
            MsgBox(QStringLiteral(" \rTastaturbelegung\r \rESC = Schliessen \r"), vbOKOnly);
        }
    };
    const struct {
        Control* control;
        const char* hint;
    } hints[] = {{&Datenfelder, "Feld für den export auswählen"},
                 {&DatenfelderExport, "Zielfelder"},
                 {&Export, "Exportdatei erzeugen"}};
    // Each handler holds its own QString, as the table of hints is gone when the constructor
    // returns.
    for (const auto& h : hints) {
        const QString text = QString::fromUtf8(h.hint);
        h.control->onMouseMove = [this, text](int, int, double, double) { Infozeile.setCaption(text); };
    }
    // The text is chosen on each move, so it follows the switch.
    Check3D1.onMouseMove = [this](int, int, double, double) {
        Infozeile.setCaption(Check3D1.value() ? QStringLiteral("Daten Horizontal in einer Linie ausgeben")
                                              : QStringLiteral("Daten untereinander anordnen"));
    };
}

void frmExport::load() {
    Velmora& s = vm();
    // Only the exact text "True" switches it on; an empty or other setting means off. close writes
    // "True" or "False" to match.
    Check3D1.setValue(s.Settings[settings::item::ExportHorizontal] == QLatin1String("True") ? 1 : 0);
    if (Form* hm = app().loadedByName(QStringLiteral("Hauptmaske"))) {
        setTop(hm->top());
        // Lines up the right edges: a main window at left 1000 and 12000 wide puts this one, 6300
        // wide, at 6700.
        setLeft(hm->left() + hm->width() - width());
    }
    // Nothing is chosen yet, and an export needs at least one field.
    Export.setEnabled(false);
    // The table is opened for its field names alone. If the database is closed or the table cannot
    // be opened, no names are added.
    if (s.AddressDb.isOpen())
        if (auto table = s.AddressDb.openRecordset(s.AddressTableName)) {
            const auto defs = table->fieldDefs();
            // Fields past kMaxFields are left out: of 60 columns the first 54 are offered.
            for (int i = 0; i < defs.size() && i < kMaxFields; ++i)
                Datenfelder.addItem(defs[i].name);
        }
    if (Datenfelder.listCount() > 0)
        Datenfelder.setListIndex(0);
}

// Appends the field at the end without a test for duplicates: the target list's order, repeats
// included, is what WriteExportFile passes on.
void frmExport::add() {
    if (Datenfelder.listIndex() >= 0)
        DatenfelderExport.addItem(Datenfelder.text());
    buttonStates();
}

void frmExport::removeChosen() {
    if (DatenfelderExport.listIndex() >= 0)
        DatenfelderExport.removeItem(DatenfelderExport.listIndex());
    buttonStates();
}

// Run after each change to the target list: Export needs one field at least, Rueckgaengig a marked
// line.
void frmExport::buttonStates() {
    Export.setEnabled(DatenfelderExport.listCount() > 0);
    Rueckgaengig.setEnabled(DatenfelderExport.listIndex() >= 0);
}

void frmExport::exportClick() {
    auto& st = CommonD.state();
    st.dialogTitle = QStringLiteral("Arquivo para WINWORD");
    st.filter = QStringLiteral("Word para Windows ASC (*.DOC)|*.DOC|Windows ASCII (*.TXT)|*.TXT");
    st.filterIndex = 1;
    st.defaultExt = QStringLiteral("TXT");
    st.flags = 2; // the dialog asks before an existing file is replaced
    // The dialog state outlives a call, so a name from an earlier export is dropped.
    st.fileName.clear();
    if (!CommonD.showSave() || CommonD.fileName().isEmpty())
        return;
    Infozeile.setCaption(QStringLiteral("Convertendo para:") + CommonD.fileName());
    // The result is not needed here: a failure has already been shown by WriteExportFile.
    WriteExportFile(CommonD.fileName());
}

bool frmExport::WriteExportFile(const QString& fileName) {
    Infozeile.setCaption(QStringLiteral("Escrevendo Inicio"));
    QStringList fields;
    for (int i = 0; i < DatenfelderExport.listCount(); ++i)
        fields << DatenfelderExport.list(i);
    QString error;
    // The export walks a clone of the main list: the entry shown stays its current row.
    const bool written = ExportTextFile::write(
        fileName, vm().AddressRs, fields, Check3D1.value() != 0,
        [this](const QString& v) { Infozeile.setCaption(v); }, &error);
    if (!written)
        MsgBox(QStringLiteral("Die Exportdatei %1 konnte nicht geschrieben werden.\r%2").arg(fileName, error),
               vbOKOnly + vbExclamation);
    return written;
}

void frmExport::close() {
    // Read before unload, while the check box still belongs to a loaded window.
    vm().Settings[settings::item::ExportHorizontal] =
        Check3D1.value() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    unload();
    // Back to the entry shown as the file holds it now; one the file cannot give stays shown.
    if (vm().Shown.isEmpty())
        RecordToMask();
    else
        ShownEntryNow();
}

} // namespace velmora
