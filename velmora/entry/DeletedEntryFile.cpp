/*
 * Writes the entry shown in the main window to a file named after its running number, and asks
 * before an entry is deleted without such a file. DeletedEntryFileOrder fixes the sequence of the
 * values; the file holds no column names, so writer and restore must both follow it.
 */
#include "velmora/entry/DeletedEntryFile.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/Folders.h"
#include "platform/system/SeqFileWriter.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/EntryMask.h"

#include <QFileInfo>

namespace velmora {

using namespace plat::forms;

// clang-format off
const std::array<const char*, 88> DeletedEntryFileOrder{
    "Schluessel", "Titel", "Firma", "Departament", "Nachname", "Vorname", "Strasse", "Staat", "Stadteil",
    "PLZ", "Stadt", "Landescod", "Land", "Geburtstag", "Telefon", "Telefax", "Telex", "Celphone", "Texto",
    "Firmenregisternummer", "Staatsregister", "Passportnummer", "Postfach", "Bemerkung", "A1", "A2", "A3",
    "A4", "A5", "A6", "A7", "A8", "A9", "A10", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9", "B10",
    "C1", "C2", "C3", "C4", "PROG1", "PROG2", "PROG3", "PROG4", "PROG5", "PROG6", "PROG7", "PROG8", "PROG9",
    "PROG10", "PROG11", "PROG12", "PROG13", "PROG14", "PROG15", "PROG16", "PROG17", "PROG18", "PROG19",
    "PROG20", "Zeit", "Partei", "vorwahl", "recdate", "rectime", "TEL1", "TEL2", "TEL3", "TEL4", "Typ", "Som",
    "imagem", "Video", "Campo1", "Campo2", "CampoM1", "CampoM2", "BankLeitZahl", "Bank", "Kontonummer",
};
// clang-format on

namespace {

// toLongLong also accepts a leading sign, so signs are refused separately: "42" passes, while
// "+42", "-42" and an empty text do not.
bool isRunningNumber(const QString& text) {
    bool ok = false;
    text.toLongLong(&ok);
    return ok && !text.startsWith(QLatin1Char('-')) && !text.startsWith(QLatin1Char('+'));
}

} // namespace

// Entry 42 gives 42.dat in WorkDir. The label is not checked here; SaveDeletedEntryFile does that
// before it uses the path.
QString DeletedEntryFilePath() {
    const QString number = Application::current().get<Hauptmaske>().LaufendeNummer.caption().trimmed();
    return plat::sys::Folders::join(vm().WorkDir, number + QStringLiteral(".dat"));
}

DeletedEntryFileResult SaveDeletedEntryFile() {
    auto& hm = Application::current().get<Hauptmaske>();
    // The name comes from the label alone; anything but a number would name another file.
    if (!isRunningNumber(hm.LaufendeNummer.caption().trimmed()))
        return DeletedEntryFileResult::Failed;
    const QString path = DeletedEntryFilePath();
    // Asked only when the file exists. "No" is the default, so a hasty Return keeps the old file.
    if (QFileInfo::exists(path) &&
        MsgBox(QStringLiteral("Bestehende Datei überschreiben "), vbYesNo + vbDefaultButton2,
               QStringLiteral("Speichern unter")) != vbYes)
        return DeletedEntryFileResult::Declined;

    plat::sys::SeqFileWriter out(path);
    // Counts values, not columns, because the type boxes give seven for one name.
    int values = 0;
    for (const char* name : DeletedEntryFileOrder) {
        // Each name in the order list must be known to findAddressColumn, as the result is used at
        // once.
        const AddressColumn* col = findAddressColumn(name);
        if (col->control.kind == MaskKind::TypeBoxes) {
            for (int i = 0; i <= 6; ++i, ++values)
                out.writeInt(hm.Typenliste(i).value());
            continue;
        }
        out.writeText(ReadMaskControl(col->control));
        ++values;
    }
    // 87 plain columns and 7 type boxes make 94. A changed order list needs a new sum here.
    Q_ASSERT(values == 94);
    // Only a successful commit counts as Written; otherwise ConfirmDeleteWithoutFile asks the user
    // again.
    return out.commit() ? DeletedEntryFileResult::Written : DeletedEntryFileResult::Failed;
}

// Returns true at once for Written; for the other results the reason is put before the question.
bool ConfirmDeleteWithoutFile(DeletedEntryFileResult result) {
    if (result == DeletedEntryFileResult::Written)
        return true;
    const QString why =
        result == DeletedEntryFileResult::Declined
            ? QStringLiteral("Der Eintrag wurde nicht in eine eigene Datei gesichert.")
            : QStringLiteral("Die Sicherungsdatei des Eintrags konnte nicht geschrieben werden.");
    return MsgBox(why + QStringLiteral(" Soll er trotzdem gelöscht werden?"),
                  vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("Eintrag löschen")) == vbYes;
}

} // namespace velmora
