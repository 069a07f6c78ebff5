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
    auto& rs = s.AddressRs;
    const int n = rs.isOpen() ? rs.recordCount() : 0;
    int failed = 0;
    QString firstError;
    const auto refused = [&](int entries, const QString& why) {
        failed += entries;
        if (firstError.isEmpty())
            firstError = why;
    };
    // All entries are stored with one commit: one wait for the disk, and the text index
    // takes the new rows in one go. Without a transaction (another program writing) each
    // entry is stored on its own.
    const bool grouping = bool(target->begin());
    int grouped = 0;
    // Each entry is read straight from its row with the values the mask would show; only
    // a row the mask would change in its own way goes through the mask.
    std::optional<ShownColumns> columns = ShownColumns::of(rs);
    const auto copyShown = [&] {
        std::optional<CopyTarget::Values> values = columns ? columns->values(rs) : std::nullopt;
        if (!values) {
            RecordToMask();
            values = MaskeInDatenMulti();
        }
        if (auto st = target->append(*values); !st)
            refused(1, st.message());
        else if (grouping && ++grouped % kEntriesPerIndexWrite == 0)
            target->writeIndexes(); // a failure here comes again at the commit, reported there
    };
    if (n > 0 && rs.moveFirst())
        copyShown();
    const int step = progressStep(n);
    auto& bar = notice.picAusgabe.surface();
    bar.scale(0, 0, n, step);
    bar.setFillColor(0xC40000); // RGB(0, 0, 196)
    bar.setFillStyle(0);
    notice.picAusgabe.setVisible(true);
    notice.picAusgabe.cls();
    notice.picAusgabe.refresh();
    int drawn = 0;
    for (int i = 1; i < n; ++i) {
        if (i % step == 0) {
            bar.line(plat::print::Pt{double(drawn), 0}, plat::print::Pt{double(i), double(step)}, 0xC4C4C4,
                     plat::print::Box::B);
            drawn = i;
            notice.picAusgabe.refresh();
        }
        if (const auto moved = rs.moveNext(); !moved) {
            // The entries from here on could not be read: they are counted as not copied.
            if (moved.code() != plat::db::ErrorCode::NoCurrentRecord)
                refused(n - i, moved.message());
            break;
        }
        copyShown();
    }
    if (grouping)
        if (auto st = target->commit(); !st)
            refused(grouped, st.message());
    // The main window ends on the last entry of the walk.
    if (n > 0) {
        if (rs.eof())
            rs.movePrevious();
        RecordToMask();
    }
    target->close();
    closeNotice();
    if (failed > 0)
        report(QStringLiteral("%1 von %2 Einträgen konnten nicht in %3 kopiert werden.\r%4")
                   .arg(failed)
                   .arg(n)
                   .arg(shown(path), firstError));
}

} // namespace velmora
