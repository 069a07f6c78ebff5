#include "velmora/databases/CopyToDatabase.h"

#include "platform/forms/Application.h"
#include "platform/forms/CommonDialog.h"
#include "platform/print/Surface.h"
#include "velmora/core/AddressRecord.h"
#include "velmora/core/PathParts.h"
#include "velmora/core/Velmora.h"
#include "velmora/databases/DatabaseSwitch.h"
#include "velmora/databases/ShownColumns.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/EntryMask.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/settings/Message.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace velmora {

using namespace plat::forms;
using plat::db::ErrorCode;
using plat::db::Status;

namespace {

// The columns both copies take from the mask, in the order they are written.
constexpr const char* kMaskColumns[] = {"Schluessel",
                                        "Titel",
                                        "Vorname",
                                        "Nachname",
                                        "Firma",
                                        "Departament",
                                        "Strasse",
                                        "Stadteil",
                                        "PLZ",
                                        "Stadt",
                                        "Staat",
                                        "Land",
                                        "Landescod",
                                        "Telefon",
                                        "Telefax",
                                        "Celphone",
                                        "Bank",
                                        "BankLeitZahl",
                                        "Kontonummer",
                                        "Geburtstag",
                                        "telex",
                                        "Typ",
                                        "Bemerkung",
                                        "Texto",
                                        "Firmenregisternummer",
                                        "Staatsregister",
                                        "Passportnummer",
                                        "Postfach",
                                        "A1",
                                        "A2",
                                        "A3",
                                        "A4",
                                        "A5",
                                        "A6",
                                        "A7",
                                        "A8",
                                        "A9",
                                        "A10",
                                        "B1",
                                        "B2",
                                        "B3",
                                        "B4",
                                        "B5",
                                        "B6",
                                        "B7",
                                        "B8",
                                        "B9",
                                        "B10",
                                        "C1",
                                        "C2",
                                        "C3",
                                        "C4",
                                        "TEL1",
                                        "TEL2",
                                        "TEL3",
                                        "TEL4"};

// The columns the copy of the shown entry takes from its stored row.
constexpr const char* kStoredColumns[] = {"rectime", "recdate", "Datum", "Zeit",   "Campo1", "Campo2",
                                          "CampoM1", "CampoM2", "Video", "Imagem", "Som"};

constexpr OleColor kNoticeText = 0x800000; // RGB(0, 0, 128)
// Entries between two writes of the text index while all are copied: its work spread along
// the bar, not left to a commit after the bar has filled.
constexpr int kEntriesPerIndexWrite = 10000;

// Asks for the target; empty when cancelled.
QString chooseTarget(Hauptmaske& hm) {
    auto& dialog = hm.ctl<CommonDialog>(QStringLiteral("CMDialog1"));
    auto& st = dialog.state();
    st.initDir = vm().WorkDir;
    st.filter = QStringLiteral("Datenbank (*.mdb)|*.mdb|velmora.mdb (velmora.mdb)|velmora.mdb|");
    st.filterIndex = 1;
    st.dialogTitle = QStringLiteral("Zieldatenbank aussuchen...");
    st.flags = 4;
    if (!dialog.showOpen())
        return {};
    const QString path =
        QFileInfo(st.fileName).isAbsolute() ? st.fileName : QDir(st.initDir).filePath(st.fileName);
    // The next file choice of the window starts with this name.
    st.fileName = FileNameOfPath(path);
    return path;
}

Message& showNotice(const QString& text) {
    auto& notice = Application::current().get<Message>();
    notice.label1.setCaption(text);
    notice.label1.setForeColor(kNoticeText);
    const QString drive = vm().WorkDir.left(2).toUpper();
    const bool floppy = drive == QLatin1String("A:") || drive == QLatin1String("B:");
    (floppy ? notice.Image2 : notice.Image1).setVisible(true);
    notice.show(vbModeless);
    notice.label1.refresh();
    return notice;
}

void closeNotice() {
    if (Form* notice = Application::current().loadedByName(QStringLiteral("Message")))
        Application::current().unload(*notice);
}

void report(const QString& text) {
    MsgBox(text, vbOKOnly + vbExclamation);
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The target the user picks, checked; nothing when cancelled or unusable (told then).
std::optional<CopyTarget> openTarget(Hauptmaske& hm, QString& path) {
    path = chooseTarget(hm);
    if (path.isEmpty())
        return std::nullopt;
    // Into the open file only once its own check has found it sound; that verdict serves
    // the copy too.
    const bool openFile = DatabaseSwitch::sameFile(path, DatabaseSwitch::openPath());
    if (openFile && !EntryCommon::addressFileWritable())
        return std::nullopt;
    auto target =
        CopyTarget::open(path, vm().AddressTableName,
                         openFile ? CopyTarget::WholeFile::CheckedOpen : CopyTarget::WholeFile::Read);
    if (!target) {
        report(target.message() + QStringLiteral("\rEs wurde nichts kopiert."));
        return std::nullopt;
    }
    return std::move(target.value());
}

// What became of the entries of a copy of all of them, and the one message that says so.
struct CopyCount {
    int copied = 0;
    int gone = 0;    // deleted by another program since the list was read
    int refused = 0; // not taken by the target
    int unread = 0;  // not read: the file could not be read on
    QString refusedWhy;

    void refuse(int entries, const Status& why) {
        refused += entries;
        if (refusedWhy.isEmpty())
            refusedWhy = why.message();
    }

    QString said(int entries, const QString& target, const Status& unreadWhy) const {
        const auto several = [](int k, const char* one, const char* more) {
            return k == 1 ? QString::fromUtf8(one) : QString::fromUtf8(more).arg(k);
        };
        QString text = QStringLiteral("%1 von %2 Einträgen konnten nicht in %3 kopiert werden. ")
                           .arg(entries - copied)
                           .arg(entries)
                           .arg(target);
        text += copied == 0 ? QStringLiteral("Es wurde kein Eintrag kopiert.")
                            : several(copied, "Kopiert wurde 1 Eintrag.", "Kopiert wurden %1 Einträge.");
        if (gone > 0)
            text += QLatin1Char('\r') +
                    several(gone, "1 Eintrag wurde inzwischen von einem anderen Programm gelöscht.",
                            "%1 Einträge wurden inzwischen von einem anderen Programm gelöscht.");
        if (refused > 0)
            text += QLatin1Char('\r') +
                    several(refused, "Die Zieldatenbank nahm 1 Eintrag nicht an.",
                            "Die Zieldatenbank nahm %1 Einträge nicht an.") +
                    QLatin1Char('\r') + refusedWhy;
        if (unread > 0)
            text +=
                QLatin1Char('\r') +
                (unread == entries ? several(unread, "Der Eintrag konnte nicht gelesen werden.",
                                             "Die Einträge konnten nicht gelesen werden.")
                                   : several(unread, "Der letzte Eintrag konnte nicht mehr gelesen werden.",
                                             "Die letzten %1 Einträge konnten nicht mehr gelesen werden.")) +
                QLatin1Char('\r') + unreadWhy.message();
        return text;
    }
};

} // namespace

std::span<const char* const> CopyToDatabase::maskColumns() {
    return kMaskColumns;
}

CopyTarget::Values CopyToDatabase::MaskeInDatenMulti(bool plainNotes) {
    CopyTarget::Values values;
    for (const char* column : kMaskColumns) {
        const QString name = QString::fromLatin1(column);
        if (name == QLatin1String("Typ")) {
            values.append({name, TypeMaskOfBoxes()});
            continue;
        }
        const AddressColumn* c = findAddressColumn(column);
        if (!c)
            continue;
        MaskControl control = c->control;
        if (plainNotes && control.kind == MaskKind::RichText)
            control.kind = MaskKind::PlainText;
        values.append({name, ReadMaskControl(control)});
    }
    return values;
}

CopyTarget::Values CopyToDatabase::storedColumns(const plat::db::RowValues& row) {
    CopyTarget::Values values;
    for (const char* column : kStoredColumns) {
        const QString name = QString::fromLatin1(column);
        if (const auto v = row.value(name))
            values.append({name, *v});
    }
    return values;
}

int CopyToDatabase::progressStep(int n) {
    if (n > 1000)
        return 100;
    if (n > 500)
        return 50;
    if (n > 100)
        return 10;
    return 1;
}

void CopyToDatabase::copiardbClick(Hauptmaske& hm) {
    Velmora& s = vm();
    // Without a shown entry there is nothing to copy.
    auto& rs = s.AddressRs;
    if (!rs.isOpen() || rs.recordCount() == 0 || s.Shown.isEmpty()) {
        report(QStringLiteral("Es wird kein Eintrag angezeigt, der kopiert werden könnte."));
        return;
    }
    // The entry shown, whole, as the file holds it now: the boxes and the stored columns
    // are of that one read. One the file cannot give now is copied not at all.
    if (!ShownEntryNow())
        return;
    const plat::db::RowValues row = s.Shown.values();
    QString path;
    auto target = openTarget(hm, path);
    if (!target)
        return;
    showNotice(QStringLiteral("Daten werden kopiert...."));
    CopyTarget::Values values = MaskeInDatenMulti(true);
    values += storedColumns(row);
    const auto st = target->append(values);
    target->close();
    closeNotice();
    if (!st)
        report(QStringLiteral("Der Eintrag konnte nicht in %1 kopiert werden: %2")
                   .arg(shown(path), st.message()));
}

void CopyToDatabase::MulticopyClick(Hauptmaske& hm) {
    Velmora& s = vm();
    // Target and table are checked before the walk starts.
    QString path;
    auto target = openTarget(hm, path);
    if (!target)
        return;
    Message& notice = showNotice(QStringLiteral("Copiando dados...."));
    // The walk goes on a list of its own and reads each entry whole from the file: the window
    // stays on the entry it shows, and no entry comes from what its boxes hold.
    const int n = s.AddressRs.isOpen() ? s.AddressRs.recordCount() : 0;
    plat::db::Recordset walk;
    Status readable; // why the list could not be read on; ok while it can
    if (n > 0) {
        if (auto clone = s.AddressRs.clone())
            walk = clone.value();
        else
            readable = clone.status();
    }
    CopyCount count;
    if (!readable)
        count.unread = n;
    // All entries are stored with one commit: one wait for the disk, and the text index
    // takes the new rows in one go. Without a transaction (another program writing) each
    // entry is stored on its own.
    const bool grouping = bool(target->begin());
    int grouped = 0;
    ShownColumns columns = ShownColumns::of(walk);
    const int step = progressStep(n);
    auto& bar = notice.picAusgabe.surface();
    bar.scale(0, 0, n, step);
    bar.setFillColor(0xC40000); // RGB(0, 0, 196)
    bar.setFillStyle(0);
    notice.picAusgabe.setVisible(true);
    notice.picAusgabe.cls();
    notice.picAusgabe.refresh();
    int drawn = 0;
    for (int i = 0; readable && i < n; ++i) {
        if (i > 0 && i % step == 0) {
            bar.line(plat::print::Pt{double(drawn), 0}, plat::print::Pt{double(i), double(step)}, 0xC4C4C4,
                     plat::print::Box::B);
            drawn = i;
            notice.picAusgabe.refresh();
        }
        const Status moved = i == 0 ? walk.moveFirst() : walk.moveNext();
        const auto row = moved ? walk.row() : plat::db::Result<plat::db::RowValues>(moved);
        if (row.code() == ErrorCode::Gone) {
            ++count.gone;
            continue;
        }
        // A file that cannot be read now ends the run: the entries from here on are not copied.
        if (!row) {
            readable = row.status();
            count.unread = n - i;
            break;
        }
        if (auto st = target->append(columns.values(row.value())); !st) {
            count.refuse(1, st);
            continue;
        }
        ++count.copied;
        if (grouping && ++grouped % kEntriesPerIndexWrite == 0)
            target->writeIndexes(); // a failure here comes again at the commit, reported there
    }
    if (grouping)
        if (auto st = target->commit(); !st) {
            count.copied -= grouped;
            count.refuse(grouped, st);
        }
    walk.close();
    target->close();
    closeNotice();
    if (count.copied < n)
        report(count.said(n, shown(path), readable));
    // The window shows its entry as the file holds it now; while the file cannot be read, it
    // keeps what it shows (said above).
    if (readable)
        ShownEntryAfterRun(count.gone > 0);
}

} // namespace velmora
