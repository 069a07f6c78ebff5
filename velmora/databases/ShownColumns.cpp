#include "velmora/databases/ShownColumns.h"

#include "platform/forms/Application.h"
#include "platform/forms/RichTextBox.h"
#include "platform/system/Rtf.h"
#include "velmora/core/AddressRecord.h"
#include "velmora/databases/CopyToDatabase.h"
#include "velmora/mainwindow/Hauptmaske.h"

#include <QTextEdit>

namespace velmora {

namespace {

// The boxes whose change handling shortens a text to its column: the data boxes, the bank
// boxes and the number boxes. The birthday box is shaped only while the user types.
bool boxKeepsToColumn(const MaskControl& c) {
    if (c.window != MaskWindow::Hauptmaske || c.kind != MaskKind::Text)
        return false;
    const QLatin1StringView name(c.name);
    if (name == QLatin1String("feld"))
        return c.index != 13;
    return name == QLatin1String("feldbank") || name == QLatin1String("feldnum");
}

// The font the notes box gives text that names none.
QFont notesFontOfMask() {
    auto& box = plat::forms::Application::current().get<Hauptmaske>().Bemerkung;
    if (auto* edit = qobject_cast<QTextEdit*>(box.widget()))
        return edit->document()->defaultFont();
    return box.widget()->font();
}

} // namespace

ShownColumns ShownColumns::of(const plat::db::Recordset& rs) {
    ShownColumns out;
    for (const char* name : CopyToDatabase::maskColumns()) {
        const AddressColumn* c = findAddressColumn(name);
        const plat::db::Field field = rs.isOpen() ? rs.field(QString::fromLatin1(name)) : plat::db::Field();
        Column col;
        col.name = QString::fromLatin1(name);
        col.ordinal = field.isValid() ? field.ordinal() : -1;
        if (c && c->control.kind == MaskKind::TypeBoxes)
            col.kind = Kind::Types;
        else if (c && c->control.kind == MaskKind::RichText)
            col.kind = Kind::Notes;
        if (c && boxKeepsToColumn(c->control) && field.isValid() && field.size() > 0)
            col.limit = field.size();
        out.columns_.push_back(col);
    }
    out.notes_ = std::make_shared<QTextDocument>();
    out.notes_->setDefaultFont(notesFontOfMask());
    return out;
}

CopyTarget::Values ShownColumns::values(const plat::db::RowValues& row) {
    CopyTarget::Values out;
    out.reserve(qsizetype(columns_.size()));
    for (const Column& c : columns_) {
        const QVariant v = c.ordinal >= 0 ? row.at(c.ordinal) : QVariant();
        const QString text = v.isNull() ? QString() : v.toString();
        switch (c.kind) {
        case Kind::Text:
            // The box keeps only what its column holds.
            out.append({c.name, c.limit >= 0 && text.size() > c.limit ? text.left(c.limit) : text});
            break;
        case Kind::Notes:
            // As the notes box gives them back: stored RTF unchanged, anything else as
            // the box writes its document.
            if (plat::sys::Rtf::isRtf(text)) {
                out.append({c.name, text});
                break;
            }
            // Most entries have no notes or the same few words: the last one made is kept.
            if (!notesMade_ || text != notesText_) {
                plat::sys::Rtf::toDocument(text, *notes_);
                notesText_ = text;
                notesRtf_ = plat::sys::Rtf::fromDocument(*notes_);
                notesMade_ = true;
            }
            out.append({c.name, notesRtf_});
            break;
        case Kind::Types: {
            // A ticked type box for each "1"; no mask at all (Null) leaves every box clear.
            QString mask;
            for (int k = 0; k < 7; ++k)
                mask += !v.isNull() && k < text.size() && text.at(k) == QLatin1Char('1') ? QLatin1Char('1')
                                                                                         : QLatin1Char('0');
            out.append({c.name, mask});
            break;
        }
        }
    }
    return out;
}

} // namespace velmora
