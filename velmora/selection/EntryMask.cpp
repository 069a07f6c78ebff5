/*
 * Carries the entry mask, spread over Hauptmaske and Aform, into the open row of AddressRs, and
 * empties it. The table AddressColumns pairs each column with the control that holds its value;
 * MaskToRecord walks it and fetches the values through ReadMaskControl, or through TypeMaskOfBoxes
 * for the type boxes. The caller opens the row for editing beforehand and stores it afterwards,
 * since nothing here does either.
 */
#include "velmora/selection/EntryMask.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/selection/Aform.h"

#include <vector>

namespace velmora {

using plat::db::ErrorCode;
using plat::db::Status;
using plat::forms::Application;

namespace {

// Any window value other than Aform leads to Hauptmaske, so a further mask window needs its own
// branch here.
plat::forms::Form& windowOf(const MaskControl& c) {
    auto& app = Application::current();
    if (c.window == MaskWindow::Aform)
        return app.get<Aform>();
    return app.get<Hauptmaske>();
}

// The result is null when the window has no control of that name and index. Reading then yields an
// empty string and writing does nothing, so a wrong name in the table raises no error.
plat::forms::Control* controlOf(const MaskControl& c) {
    return windowOf(c).control(QString::fromLatin1(c.name), c.index);
}

// The first columns a row must take; a failure there abandons the whole store.
constexpr int StrictColumns = 13;

} // namespace

QString ReadMaskControl(const MaskControl& c) {
    plat::forms::Control* ctl = controlOf(c);
    if (!ctl)
        return {};
    // The kind must fit the control's class: where the cast fails, the case falls through to the
    // empty string at the end. RichText and PlainText address the same class and differ in whether
    // the formatting comes along.
    switch (c.kind) {
    case MaskKind::Text:
        if (auto* t = dynamic_cast<plat::forms::TextBox*>(ctl))
            return t->text();
        break;
    case MaskKind::Caption:
        if (auto* l = dynamic_cast<plat::forms::Label*>(ctl))
            return l->caption();
        break;
    case MaskKind::RichText:
        if (auto* r = dynamic_cast<plat::forms::RichTextBox*>(ctl))
            return r->textRTF();
        break;
    case MaskKind::PlainText:
        if (auto* r = dynamic_cast<plat::forms::RichTextBox*>(ctl))
            return r->text();
        break;
    // Seven boxes make up this value, so no single control can supply it.
    case MaskKind::TypeBoxes:
        break;
    }
    return {};
}

void WriteMaskControl(const MaskControl& c, const QString& value) {
    plat::forms::Control* ctl = controlOf(c);
    if (!ctl)
        return;
    switch (c.kind) {
    case MaskKind::Text:
        if (auto* t = dynamic_cast<plat::forms::TextBox*>(ctl))
            t->setText(value);
        break;
    case MaskKind::Caption:
        if (auto* l = dynamic_cast<plat::forms::Label*>(ctl))
            l->setCaption(value);
        break;
    case MaskKind::RichText:
        if (auto* r = dynamic_cast<plat::forms::RichTextBox*>(ctl)) {
            // An empty string is not a valid RTF document, so emptying the box goes through the
            // plain text.
            if (value.isEmpty())
                r->setText(QString());
            else
                r->setTextRTF(value);
        }
        break;
    case MaskKind::PlainText:
        if (auto* r = dynamic_cast<plat::forms::RichTextBox*>(ctl))
            r->setText(value);
        break;
    case MaskKind::TypeBoxes:
        break;
    }
}

// The character at position i stands for box i, so the result has seven characters whatever is
// ticked: boxes 0 and 3 alone give "1001000".
QString TypeMaskOfBoxes() {
    auto& hm = Application::current().get<Hauptmaske>();
    QString mask;
    for (int i = 0; i <= 6; ++i)
        mask += hm.Typenliste(i).value() == 1 ? QLatin1Char('1') : QLatin1Char('0');
    return mask;
}

Status MaskToRecord() {
    plat::db::Recordset& rs = vm().AddressRs;
    if (!rs.isOpen())
        return Status(ErrorCode::NotOpen, QStringLiteral("Die Adresstabelle ist nicht geöffnet."));
    // Without an open edit there is no row to copy into, so this is refused before any column is
    // touched.
    if (rs.editMode() == plat::db::EditMode::None)
        return Status(ErrorCode::NotInEditMode,
                      QStringLiteral("Der Eintrag ist nicht zum Speichern geöffnet."));

    // The first thirteen columns go in together or not at all, so a refused column leaves
    // the open row as the user had it.
    std::vector<std::pair<QString, QVariant>> before;
    for (int i = 0; i < StrictColumns; ++i) {
        const AddressColumn& col = AddressColumns[i];
        const QString name = QString::fromLatin1(col.column);
        Status read;
        const QVariant old = rs.value(name, &read);
        // A column whose old value cannot be read is not overwritten, because it could not be put
        // back. This loop does not treat type boxes specially, so their column must stay behind
        // the first thirteen in the table.
        Status st = read ? rs.setValue(name, ReadMaskControl(col.control)) : read;
        if (!st) {
            // The refused column is not in the list, as it is added only after a success. If the
            // column at index 5 is refused, those at 4, 3, 2, 1 and 0 get their old values back.
            for (auto it = before.rbegin(); it != before.rend(); ++it)
                rs.setValue(it->first, it->second);
            return st;
        }
        before.emplace_back(name, old);
    }

    for (std::size_t i = StrictColumns; i < AddressColumns.size(); ++i) {
        const AddressColumn& col = AddressColumns[i];
        const QString value =
            col.control.kind == MaskKind::TypeBoxes ? TypeMaskOfBoxes() : ReadMaskControl(col.control);
        // A column the table refuses keeps what the row held.
        rs.setValue(QString::fromLatin1(col.column), value);
    }
    // Success means that the first thirteen columns were taken; a later one may still hold its old
    // value.
    return Status::ok();
}

QString StructureErrorMessage() {
    return QStringLiteral("Speicherung abgebrochen - Strukturfehler ") + QChar(13) +
           QStringLiteral("       ") + QChar(13);
}

// The user sees the fixed text and not the cause, which the returned status is dropped with; a
// caller that needs it must call MaskToRecord itself.
bool MaskToRecordOrReport() {
    if (MaskToRecord())
        return true;
    plat::forms::MsgBox(StructureErrorMessage(), plat::forms::vbOKOnly);
    return false;
}

// Only the controls are emptied; AddressRs and its row stay untouched. The bounds are written out
// for each control array, so an array that grows needs its loop changed too. Those of Aform and
// prog start at 1, the others at 0.
void ClearMask() {
    auto& app = Application::current();
    auto& hm = app.get<Hauptmaske>();
    auto& af = app.get<Aform>();
    for (int i = 0; i <= 22; ++i)
        hm.feld(i).setText(QString());
    for (int i = 0; i <= 6; ++i)
        hm.Typenliste(i).setValue(0);
    for (int i = 0; i <= 2; ++i)
        hm.feldbank(i).setText(QString());
    for (int i = 1; i <= 10; ++i)
        af.FeldA(i).setText(QString());
    for (int i = 1; i <= 10; ++i)
        af.feldB(i).setCaption(QString());
    for (int i = 1; i <= 10; ++i)
        af.Suchtext(i).setText(QString());
    for (int i = 0; i <= 3; ++i)
        hm.feldnum(i).setText(QString());
    for (int i = 1; i <= 20; ++i)
        hm.prog(i).setText(QString());
    hm.Datum.setCaption(QString());
    hm.Zeit.setCaption(QString());
    hm.Partido.setText(QString());
    hm.Ramal.setText(QString());
    hm.recdate.setCaption(QString());
    hm.rectime.setCaption(QString());
    hm.Bemerkung.setText(QString());
    hm.Image1.setPicture(QImage());
    hm.Label16.setCaption(QString());
    // Puts the label at the lower edge of the image, measured after the picture is taken out, so
    // the height is that of the empty control.
    hm.Label16.setTop(hm.Image1.top() + hm.Image1.height());
    hm.LaufendeNummer.setCaption(QString());
    for (auto* t : {&hm.tel1, &hm.tel2, &hm.tel3, &hm.tel4})
        t->setText(QString());
    for (auto* t : {&hm.Text9, &hm.Text10, &hm.Text11, &hm.Text12, &hm.Text13, &hm.Text14})
        t->setText(QString());
    hm.Text15.setText(QString());
    MainWindowMode::dropEditHint(hm);
}

} // namespace velmora
