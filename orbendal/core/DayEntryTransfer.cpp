#include "orbendal/core/DayEntryTransfer.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PictureFit.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/shared/OtherChange.h"
#include "platform/system/Rtf.h"

namespace orbendal {

namespace {

constexpr int FieldCount = 18;
constexpr int NoteColumn = 18;   // Anotação
constexpr int CallColumn = 19;   // Chamada
constexpr int TypeColumn = 20;   // Tipo
constexpr int NumberColumn = 21; // Numeroatual
constexpr int ColourColumn = 25; // Texto
constexpr int PictureColumn = 3; // Departamento

constexpr qint32 Grey = 0x808080;
constexpr qint32 LightGrey = 0xC0C0C0;
constexpr qint32 Black = 0x000000;
constexpr qint32 Red = 0x0000FF;
constexpr qint32 Yellow = 0x00FFFF;

bool onRow(const plat::db::Recordset& rs) {
    return rs.isOpen() && rs.recordCount() > 0 && !rs.bof() && !rs.eof() && !rs.bookmark().isEmpty();
}

// The overall list window says so in its label while it prints.
bool overallListPrinting() {
    const plat::forms::Form* list = plat::forms::Application::current().loadedByName(QStringLiteral("mala"));
    const plat::forms::Control* mark = list ? list->control(QStringLiteral("Label2")) : nullptr;
    return mark && mark->get(QStringLiteral("Caption")).toString() == QLatin1String("Imprimindo...");
}

} // namespace

QString DayEntryTransfer::typeMask(const Hauptmaske& w) {
    QString mask;
    for (int k = 0; k < 7; ++k)
        mask += w.Typenliste(k).value() == 1 ? QLatin1Char('1') : QLatin1Char('0');
    return mask;
}

void DayEntryTransfer::setTypeMask(Hauptmaske& w, const QString& mask) {
    for (int k = 0; k < 7; ++k)
        w.Typenliste(k).setValue(k < mask.size() && mask[k] == QLatin1Char('1') ? 1 : 0);
}

bool DayEntryTransfer::moved(const plat::db::Status& st) {
    using plat::db::ErrorCode;
    if (st || st.code() == ErrorCode::NoCurrentRecord)
        return true;
    // A table without the column looked for has no day to find there, as before.
    if (st.code() != ErrorCode::FieldNotFound)
        tellCannotShow(st);
    return false;
}

void DayEntryTransfer::ShowEntryAt(Hauptmaske& w, const QString& bookmark) {
    auto& rs = om().DayRs;
    // Already there: no read of the day again.
    if (bookmark.isEmpty() || rs.bookmark() == bookmark || moved(rs.setBookmark(bookmark)))
        ShowCurrentEntry(w);
}

void DayEntryTransfer::tellCannotShow(const plat::db::Status& why) {
    plat::forms::MsgBox(QStringLiteral("Der Tag kann nicht gezeigt werden.\r") + why.message(),
                        plat::forms::vbOKOnly + plat::forms::vbExclamation);
}

void DayEntryTransfer::cannotShow(Hauptmaske& w, const plat::db::Status& why) {
    ShowNoEntry(w);
    w.AdresseAendern.setEnabled(false);
    w.AdresseLoeschen.setEnabled(false);
    if (why.code() != plat::db::ErrorCode::NoCurrentRecord)
        tellCannotShow(why);
}

namespace {

// The boxes, note, types, number, caption and picture from a day's values read whole.
void fill(Hauptmaske& w, const plat::db::RowValues& row) {
    const auto defs = om().DayRs.fieldDefs();
    const auto column = [&](int ordinal) {
        return ordinal < defs.size() ? row.value(defs[ordinal].name).value_or(QVariant()) : QVariant();
    };
    const QVariant colour = column(ColourColumn);
    w.Bemerkung.setBackColor(colour.isNull() || !colour.isValid() ? Grey : qint32(colour.toLongLong()));
    for (int i = 0; i < FieldCount; ++i) {
        const QVariant v = column(i);
        w.Feld(i).setText(v.isNull() ? QString() : v.toString());
    }
    const QVariant note = column(NoteColumn);
    const QString noteText = note.isNull() ? QString() : note.toString();
    if (plat::sys::Rtf::isRtf(noteText))
        w.Bemerkung.setTextRTF(noteText);
    else
        w.Bemerkung.setText(noteText);
    const QVariant type = column(TypeColumn);
    DayEntryTransfer::setTypeMask(w, type.isNull() ? QString() : type.toString());
    DayEntryTransfer::ShowEntryPosition(w);
    w.setCaption(w.Feld(13).text());

    // The printing of the overall list opens each of its days here: the boxes follow it,
    // the number, the buttons and the picture wait for its end.
    if (!overallListPrinting()) {
        w.Laufendenummer.setCaption(column(NumberColumn).toString());
        if (w.entryCommands()) {
            w.AdresseAendern.setEnabled(true);
            w.AdresseLoeschen.setEnabled(true);
        }
        w.Image1.setPicture(QImage());
        if (!w.Feld(PictureColumn).text().isEmpty())
            DayEntryTransfer::ShowDayPicture(w);
        const QVariant picture = column(PictureColumn);
        w.Image1.setVisible(!(picture.isValid() && !picture.isNull() && picture.toString().isEmpty()));
    }
    if (w.views.entryShown)
        w.views.entryShown();
}

// DayRs stands where a day another program deleted stood: the days are read again and the
// day now at that place is shown (the user was told of the loss once, by the caller).
bool showInPlaceOfGone(Hauptmaske& w) {
    using plat::db::ErrorCode;
    auto& s = om();
    // Another program may delete the next day meanwhile as well: a few rounds at most.
    for (int round = 0; round < 3; ++round) {
        const auto again = plat::db::ShownEntry::readListAgain(s.DayRs);
        // No day left (said by nobody: the loss was), or the days cannot be read now.
        if (!again) {
            DayEntryTransfer::cannotShow(w, again);
            return false;
        }
        auto read = plat::db::ShownEntry::read(s.DayRs);
        if (read.code() == ErrorCode::Gone)
            continue;
        if (!read) {
            DayEntryTransfer::cannotShow(w, read.status());
            return false;
        }
        s.ShownDay = *read;
        fill(w, s.ShownDay.values());
        // The lists follow the days read again, once the day is shown.
        if (w.views.daysChanged)
            w.views.daysChanged(true);
        return true;
    }
    DayEntryTransfer::cannotShow(w, plat::db::Status(ErrorCode::NoCurrentRecord, QString()));
    return false;
}

} // namespace

bool DayEntryTransfer::ShowCurrentEntry(Hauptmaske& w) {
    auto& s = om();
    if (!onRow(s.DayRs))
        return true;
    // One read of the whole row: never one day's boxes under another day's position.
    auto read = plat::db::ShownEntry::read(s.DayRs);
    if (read.code() == plat::db::ErrorCode::Gone) {
        // Never an empty day at a number: the loss is said once, the days are read again.
        plat::shared::OtherChange::tellDeleted();
        return showInPlaceOfGone(w);
    }
    if (!read) {
        cannotShow(w, read.status());
        return false;
    }
    s.ShownDay = *read;
    fill(w, s.ShownDay.values());
    return true;
}

bool DayEntryTransfer::BackToShownDay(Hauptmaske& w, const QString& cannot) {
    auto& s = om();
    if (s.ShownDay.isEmpty() || !s.DayRs.isOpen())
        return false;
    const auto now = s.ShownDay.now(s.DayRs);
    if (now.code() == plat::db::ErrorCode::Gone) {
        plat::shared::OtherChange::tellDeleted();
        // A bookmark no longer in the list left the set where it was: the gone day's place.
        if (s.DayRs.bookmark() != s.ShownDay.bookmark())
            s.DayRs.setAbsolutePosition(s.ShownDay.place());
        showInPlaceOfGone(w);
        return false;
    }
    if (!now) {
        plat::forms::MsgBox(cannot + QLatin1Char('\r') + now.message(),
                            plat::forms::vbOKOnly + plat::forms::vbExclamation);
        return false;
    }
    // As the file holds it now: another program may have changed it since it was shown.
    fill(w, s.ShownDay.values());
    return true;
}

void DayEntryTransfer::ShowKeptDay(Hauptmaske& w) {
    auto& s = om();
    if (s.ShownDay.isEmpty()) {
        ShowCurrentEntry(w);
        return;
    }
    // Back in the set as well where it can be; a command goes back to it anyway.
    if (s.DayRs.isOpen() && s.DayRs.bookmark() != s.ShownDay.bookmark())
        s.DayRs.setBookmark(s.ShownDay.bookmark());
    fill(w, s.ShownDay.values());
}

plat::db::Status DayEntryTransfer::SaveCurrentEntry(Hauptmaske& w) {
    auto& rs = om().DayRs;
    for (int i = 0; i < FieldCount; ++i)
        if (auto st = rs.setValue(i, w.Feld(i).text()); !st)
            return st;
    // The rest keeps what it held when a step fails, as before.
    rs.setValue(NoteColumn, w.Bemerkung.textRTF());
    rs.setValue(ColourColumn, qint64(w.Bemerkung.backColor()));
    rs.setValue(CallColumn, 18);
    rs.setValue(TypeColumn, typeMask(w));
    return {};
}

void DayEntryTransfer::ClearEntryFields(Hauptmaske& w) {
    for (int i = 0; i < FieldCount; ++i)
        w.Feld(i).setText(QString());
    for (int k = 0; k < 7; ++k)
        w.Typenliste(k).setValue(0);
    w.Bemerkung.setText(QString());
}

void DayEntryTransfer::ShowNoEntry(Hauptmaske& w) {
    om().ShownDay = {};
    ClearEntryFields(w);
    w.setCaption(w.Feld(13).text());
    w.Image1.setPicture(QImage());
    w.Laufendenummer.setCaption(QString());
    // The status line says only what the file's check has to say.
    w.Panel3D3.setCaption(QString());
    ShowEntryPosition(w);
}

void DayEntryTransfer::ShowEntryPosition(Hauptmaske& w) {
    const auto& rs = om().DayRs;
    int n = 0, m = 0;
    if (rs.isOpen()) {
        m = rs.recordCount();
        if (onRow(rs))
            n = rs.absolutePosition() + 1;
    }
    const bool editing = w.editOpen();
    w.Label5.setCaption(QStringLiteral("%1 %2 von %3")
                            .arg(editing ? QStringLiteral("Ändern") : QStringLiteral("Eintrag"))
                            .arg(n)
                            .arg(m));
    w.Label5.setBackColor(editing ? Red : LightGrey);
    w.Label5.setForeColor(editing ? Yellow : Black);
    w.Label5.refresh();
}

void DayEntryTransfer::ShowDayPicture(Hauptmaske& w) {
    w.Image1.setVisible(false);
    w.Image1.setStretch(false);
    // The box holds the day's picture path as read with the day.
    const QString path = w.Feld(PictureColumn).text();
    QImage picture;
    if (!path.isEmpty() && picture.load(path)) {
        w.Image1.setPicture(picture);
        // Twips at the picture's own size (15 twips a pixel).
        const QSizeF own(picture.width() * 15.0, picture.height() * 15.0);
        w.Label32.setCaption(QString::number(own.width()));
        w.Label33.setCaption(QString::number(own.height()));
        const QSizeF size = PictureFit::fit(own, QSizeF(w.Panel3D4.width(), w.Panel3D4.height()));
        w.Image1.setWidth(size.width());
        w.Image1.setHeight(size.height());
    }
    w.Image1.setStretch(true);
    w.Image1.setVisible(true);
}

} // namespace orbendal
