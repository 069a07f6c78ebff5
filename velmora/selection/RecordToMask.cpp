#include "velmora/selection/RecordToMask.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListBox.h"
#include "platform/shared/OtherChange.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/phone/DIALER.h"
#include "velmora/selection/Aform.h"
#include "velmora/selection/EntryMask.h"
#include "velmora/selection/HistoryList.h"
#include "velmora/settings/Options.h"
#include "velmora/settings/SettingsItems.h"

namespace velmora {

using plat::db::ErrorCode;
using plat::db::Recordset;
using plat::db::RowValues;
using plat::db::ShownEntry;
using plat::db::Status;
using plat::forms::Application;

namespace {

// The value of a column as text; nothing when the table has no such column.
std::optional<QString> column(const RowValues& row, const char* name) {
    const auto v = row.value(QString::fromLatin1(name));
    if (!v)
        return std::nullopt;
    return v->isNull() ? QString() : v->toString();
}

// The plain rule: the column's text into its control; a missing column leaves it as it was.
void show(const RowValues& row, const char* name) {
    const AddressColumn* col = findAddressColumn(name);
    if (!col)
        return;
    if (auto value = column(row, name))
        WriteMaskControl(col->control, *value);
}

// The row at the position cannot be read: no other entry's fields stay in the mask, and
// nothing acts on an entry the window does not show.
void cannotShow(Hauptmaske& hm, const Status& why) {
    vm().Shown = {};
    ClearMask();
    ShowRecordPosition();
    hm.AdresseAendern.setEnabled(false);
    hm.AdresseLoeschen.setEnabled(false);
    hm.Label9.setCaption(QString(22, QLatin1Char(' ')));
    EntryMoved(why);
}

bool hasCurrentRow(const Recordset& rs) {
    return rs.isOpen() && rs.recordCount() > 0 && !rs.bof() && !rs.eof() && !rs.bookmark().isEmpty();
}

std::optional<int> colourSetting(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return int(n);
}

// The mask, the dialer and everything that follows the entry, from one whole read of it.
void showValues(const RowValues& row) {
    auto& app = Application::current();
    Velmora& s = vm();
    auto& hm = app.get<Hauptmaske>();

    hm.MMControl1(QStringLiteral("Stop"));
    hm.Picture2.setVisible(false);

    if (auto back = colourSetting(s.Settings[settings::item::FieldBack]))
        for (int i = 1; i <= 20; ++i)
            hm.prog(i).setBackColor(*back);
    if (auto fore = colourSetting(s.Settings[settings::item::FieldFore]))
        for (int i = 1; i <= 20; ++i)
            hm.prog(i).setForeColor(*fore);

    ShowRecordPosition();

    for (const char* name : {"Schluessel",
                             "Titel",
                             "Firma",
                             "Departament",
                             "Nachname",
                             "Vorname",
                             "Strasse",
                             "Staat",
                             "Stadteil",
                             "PLZ",
                             "Stadt",
                             "Landescod",
                             "Land",
                             "Geburtstag",
                             "Telefon",
                             "Telefax",
                             "Telex",
                             "Celphone",
                             "Bemerkung",
                             "Texto",
                             "Firmenregisternummer",
                             "Staatsregister",
                             "Passportnummer",
                             "Postfach"})
        show(row, name);

    // Emptying a navigator search box empties its extra field, so the search boxes go first.
    auto& af = app.get<Aform>();
    for (int i = 1; i <= 10; ++i)
        af.Suchtext(i).setText(QString());
    for (int i = 1; i <= 10; ++i)
        show(row, QStringLiteral("A%1").arg(i).toLatin1().constData());
    for (int i = 1; i <= 10; ++i)
        show(row, QStringLiteral("B%1").arg(i).toLatin1().constData());

    // E-mail and homepage buttons show whether their field holds something.
    struct LinkButton {
        const char* column;
        int box;
        Hauptmaske::Button* button;
        Hauptmaske::Image* filled;
    };
    const LinkButton links[] = {{"C1", 0, &hm.SSCommand2, &hm.Image11},
                                {"C2", 1, &hm.SSCommand7, &hm.Image11},
                                {"C3", 2, &hm.SSCommand5, &hm.Image9}};
    for (const LinkButton& l : links) {
        show(row, l.column);
        l.button->setPicture(hm.feldnum(l.box).text().isEmpty() ? hm.Leerbild.picture()
                                                                : l.filled->picture());
    }
    show(row, "C4");

    // Only the first linked document decides whether the entry shows its documents.
    show(row, "PROG1");
    if (hm.prog(1).text().isEmpty()) {
        hm.Label12.setCaption(QString());
        hm.Command3D2.setVisible(false);
        hm.Conexted.setVisible(false);
    } else {
        hm.Label12.setCaption(QStringLiteral("Siehe verknüpfte Dateien"));
        hm.Command3D2.setPicture(hm.Image7.picture());
        hm.Command3D2.setVisible(true);
        hm.Command3D2.setPicture(hm.Conexted.visible() ? hm.Image7.picture() : hm.Image6.picture());
    }
    for (int i = 2; i <= 20; ++i)
        show(row, QStringLiteral("PROG%1").arg(i).toLatin1().constData());

    for (const char* name :
         {"Datum", "Zeit", "Partei", "vorwahl", "Recdate", "Rectime", "TEL1", "TEL2", "TEL3", "TEL4"})
        show(row, name);

    // The dialer gets the entry now shown: its number, name and running number.
    auto& dialer = app.get<DIALER>();
    dialer.Text6.setText(hm.feld(14).text());
    dialer.Text1.setText(hm.feld(5).text() + QLatin1Char(' ') + hm.feld(4).text());
    if (auto number = column(row, "Laufendenummer"))
        dialer.Text2.setText(*number);
    const QString numbers[] = {hm.feld(14).text(), hm.feld(15).text(), hm.feld(17).text(), hm.tel1.text(),
                               hm.tel2.text(),     hm.tel3.text(),     hm.tel4.text()};
    for (int i = 0; i <= 6; ++i)
        dialer.Dialnumber(i).setCaption(numbers[i]);

    if (const auto typValue = row.value(QStringLiteral("Typ"))) {
        const QVariant& typ = *typValue;
        if (!typ.isNull())
            s.TypeMaskWork = typ.toString();
        for (int k = 0; k < 7; ++k) {
            const bool ticked =
                !typ.isNull() && k < s.TypeMaskWork.size() && s.TypeMaskWork.at(k) == QLatin1Char('1');
            hm.Typenliste(k).setValue(ticked ? 1 : 0);
        }
    }

    for (const char* name : {"BankLeitZahl", "Bank", "Kontonummer"})
        show(row, name);

    // A Null number cannot be shown: the label keeps its caption.
    const QVariant number = row.value(QStringLiteral("Laufendenummer")).value_or(QVariant());
    if (!number.isNull())
        hm.LaufendeNummer.setCaption(number.toString());

    show(row, "Som");
    hm.SSCommand4.setVisible(!hm.Text9.text().isEmpty());
    show(row, "imagem");
    show(row, "Video");
    hm.SSCommand6.setVisible(!hm.Text10.text().isEmpty());
    for (const char* name : {"campo1", "campo2", "campoM1", "campoM2"})
        show(row, name);

    hm.AdresseAendern.setEnabled(true);
    hm.AdresseLoeschen.setEnabled(true);
    hm.Command1.setEnabled(true);

    if (hm.Label9.caption() == QLatin1String("REPLAY ON") && OptionChecked(QStringLiteral("Check3D5")))
        AddToHistoryList();

    // Select the entry in the serial-letter list: only a line of this very entry.
    plat::forms::Form* letters = app.loadedByName(QStringLiteral("mala"));
    if (letters && letters->isShown() && !number.isNull()) {
        bool ok = false;
        const qint64 current = number.toString().toLongLong(&ok);
        auto& list = letters->ctl<plat::forms::ListBox>(QStringLiteral("Schnelleauswahlliste"));
        for (int i = 0; ok && i < list.listCount(); ++i) {
            if (list.itemData(i) == current) {
                list.setListIndex(i);
                break;
            }
        }
    }

    hm.feld(16).setVisible(false);
    hm.Image1.setVisible(false);
    hm.Label9.setCaption(QString(22, QLatin1Char(' ')));

    const QString picture = hm.feld(16).text();
    const MainWindowServices& pictures = MainWindowServices::current();
    const QString pictureFile = pictures.EntryPictureFile ? pictures.EntryPictureFile() : QString();
    if (picture.isEmpty() || pictureFile.isEmpty()) {
        hm.Image1.setPicture(QImage());
        hm.Label16.setTop(hm.Image1.top() + hm.Image1.height());
        hm.Label16.setCaption(QString());
        if (picture.isEmpty()) {
            hm.Label32.setCaption(QString::number(qRound(hm.Image1.width())));
            hm.Label33.setCaption(QString::number(qRound(hm.Image1.height())));
        } else {
            // The path of the missing file stays in sight.
            hm.feld(16).setVisible(true);
        }
        return;
    }
    hm.Image1.setWidth(hm.Panel3D2.width() - 48);
    hm.Image1.setHeight(hm.Panel3D2.height() - 48);
    MainWindowServices::call(pictures.ShowEntryPicture);
    if (OptionChecked(QStringLiteral("SSCheck9")))
        MainWindowServices::call(pictures.ShowPreviewPicture);
}

// The entry now shown, and the one before it when it is another.
void keepShown(ShownEntry&& entry) {
    Velmora& s = vm();
    if (s.Shown.bookmark() != entry.bookmark())
        s.ShownBefore = std::move(s.Shown);
    s.Shown = std::move(entry);
    showValues(s.Shown.values());
}

// No entry to show: an empty table, or no current row to read from.
void showNoEntry() {
    vm().Shown = {};
    ClearMask();
    ShowRecordPosition();
}

// The entry once the gone one is dropped from the list: the one now at its place. Said
// unless the caller has said it.
bool showAfterGone(Recordset& rs, bool tell = true) {
    if (tell)
        plat::shared::OtherChange::tellDeleted();
    // Another program may delete again meanwhile; a few rounds, then what the list gives.
    for (int round = 0; round < 3; ++round) {
        if (const Status st = ShownEntry::readListAgain(rs); !st && st.code() != ErrorCode::NoCurrentRecord) {
            cannotShow(Application::current().get<Hauptmaske>(), st);
            return false;
        }
        if (!hasCurrentRow(rs)) {
            showNoEntry();
            return true;
        }
        auto read = ShownEntry::read(rs);
        if (read.code() == ErrorCode::Gone)
            continue;
        if (!read) {
            cannotShow(Application::current().get<Hauptmaske>(), read.status());
            return false;
        }
        keepShown(std::move(read.value()));
        return true;
    }
    showNoEntry();
    return true;
}

} // namespace

namespace {

// The set's current entry into the mask; a read that fails clears the mask and says why
// where sayCannot, else leaves the mask as it was.
bool showCurrent(bool sayCannot) {
    Recordset& rs = vm().AddressRs;
    if (!hasCurrentRow(rs)) {
        showNoEntry();
        return true;
    }
    auto read = ShownEntry::read(rs);
    // A way onto an entry another program deleted: said here, once, whatever way it was.
    if (read.code() == ErrorCode::Gone)
        return showAfterGone(rs);
    if (!read) {
        if (sayCannot)
            cannotShow(Application::current().get<Hauptmaske>(), read.status());
        return false;
    }
    keepShown(std::move(read.value()));
    return true;
}

} // namespace

bool RecordToMask() {
    return showCurrent(true);
}

bool StoredEntryToMask() {
    return showCurrent(false);
}

namespace {

// The entry shown, read again as the file holds it now; keptOnFailure shows the values it
// was shown with when the file cannot give it (a way back after input). Without show the
// mask is left for the caller, who reads the entry again and shows that read.
bool backToShown(bool keptOnFailure, bool show = true) {
    Velmora& s = vm();
    Recordset& rs = s.AddressRs;
    if (s.Shown.isEmpty() || !rs.isOpen())
        return false;
    auto now = s.Shown.now(rs);
    if (now.code() == ErrorCode::Gone) {
        if (rs.editMode() != plat::db::EditMode::None)
            rs.cancelUpdate();
        showAfterGone(rs);
        return false;
    }
    if (!now) {
        if (keptOnFailure)
            showValues(s.Shown.values());
        plat::forms::MsgBox(QStringLiteral("Der angezeigte Eintrag kann gerade nicht gelesen werden; "
                                           "es wurde nichts daran getan.\r") +
                                now.message(),
                            plat::forms::vbOKOnly + plat::forms::vbExclamation);
        return false;
    }
    // During an edit the boxes hold the user's input of this very entry.
    if (show && rs.editMode() == plat::db::EditMode::None)
        showValues(now.value());
    return true;
}

} // namespace

bool ShownEntryNow() {
    return backToShown(false);
}

bool BackOnShownEntry() {
    return backToShown(false, false);
}

bool BackToShownEntry() {
    return backToShown(true);
}

void ShownEntryAfterRun(bool goneSaid) {
    Velmora& s = vm();
    if (s.Shown.isEmpty() || !s.AddressRs.isOpen())
        return;
    const auto now = s.Shown.now(s.AddressRs);
    if (now.code() == ErrorCode::Gone)
        showAfterGone(s.AddressRs, !goneSaid);
    else if (now)
        showValues(now.value());
}

bool ShownEntryNowOutsideInput() {
    if (MainWindowMode::editOpen(Application::current().get<Hauptmaske>()) || vm().Shown.isEmpty())
        return true;
    return ShownEntryNow();
}

bool ShowEntryGone() {
    return showAfterGone(vm().AddressRs);
}

bool ShowEntryShownBefore(const QString& number) {
    Velmora& s = vm();
    if (s.ShownBefore.isEmpty() || !s.AddressRs.isOpen() ||
        s.ShownBefore.text(QStringLiteral("Laufendenummer")) != number.trimmed())
        return false;
    ShownEntry before = s.ShownBefore;
    const auto now = before.now(s.AddressRs);
    if (now.code() == ErrorCode::Gone)
        showAfterGone(s.AddressRs);
    else if (now)
        RecordToMask();
    else
        EntryMoved(now.status());
    return true;
}

bool EntryMoved(const Status& st) {
    if (st || st.code() == plat::db::ErrorCode::NoCurrentRecord || st.code() == plat::db::ErrorCode::Gone)
        return true;
    plat::forms::MsgBox(QStringLiteral("Der Eintrag kann nicht gezeigt werden.\r") + st.message(),
                        plat::forms::vbOKOnly + plat::forms::vbExclamation);
    return false;
}

Status FirstEntryRead(Recordset& rs) {
    if (rs.recordCount() == 0)
        return rs.readStatus();
    if (const Status st = rs.moveFirst(); !st)
        return st;
    const auto first = rs.row();
    return first ? Status::ok() : first.status();
}

Found FindAddress(const QString& criterion) {
    return FindAddress(vm().AddressRs, criterion);
}

Found FindAddress(Recordset& rs, const QString& criterion) {
    if (criterion.isEmpty() || !rs.isOpen())
        return Found::No;
    const Status st = rs.findFirst(criterion);
    if (!EntryMoved(st))
        return Found::Unread;
    return st && !rs.noMatch() ? Found::Yes : Found::No;
}

} // namespace velmora
