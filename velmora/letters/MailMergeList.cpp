/*
 * Fills the serial-letter list and the birthday list with one line per matching address. Both fill
 * methods open a record set, choose sort and criterion, and hand them to walk with a function that
 * builds the line text. walk counts in LoopIndex, shows the count in the notice window and stores
 * each entry's running number as item data, by which a clicked line finds its entry again. The
 * notice window is opened before the walk and must be closed on each way out.
 */
#include "velmora/letters/MailMergeList.h"

#include "platform/forms/Application.h"
#include "platform/forms/ListBox.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/TypenlisteBenutzerdefiniert.h"
#include "velmora/letters/ListColumns.h"
#include "velmora/letters/MailMergeKeys.h"
#include "velmora/letters/mala.h"
#include "velmora/letters/malasp.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/Selektierung.h"
#include "velmora/settings/Message.h"

namespace velmora {

using namespace plat::forms;
using plat::db::Recordset;

namespace {

constexpr OleColor DarkBlue = 196 * 65536;
constexpr OleColor DarkRed = 196;

Message& showNotice(const QString& text, OleColor colour) {
    auto& m = Application::current().get<Message>();
    m.Timer1.setEnabled(false); // the notice stays until the list is filled
    m.label1.setCaption(text);
    m.label1.setForeColor(colour);
    m.show();
    // Paints the text now, because the walk that follows keeps the program busy.
    m.label1.refresh();
    return m;
}

void closeNotice() {
    Application::current().unload<Message>();
}

void countShown(int n) {
    // The first 50 one by one, then every hundredth: repaints are slow.
    if (n > 50 && n % 100 != 0)
        return;
    if (Message* m = Application::current().peek<Message>()) {
        m->Label3.setCaption(QString::number(n));
        m->Label3.refresh();
    }
}

// Reads whether a selection is in force from the caption of the indicator in the main window, so
// those two texts must match the ones set there letter for letter. Without a main window there is
// no selection.
bool selectionActive() {
    Hauptmaske* hm = Application::current().peek<Hauptmaske>();
    if (!hm)
        return false;
    const QString c = hm->ctl<Frame>(QStringLiteral("Selektiert")).caption();
    // Before the selection was ever switched the indicator has no caption.
    return !c.trimmed().isEmpty() && c != QLatin1String("Keine Selektion") &&
           c != QLatin1String("Selektierung deaktiviert");
}

QString selectionDescription() {
    Hauptmaske* hm = Application::current().peek<Hauptmaske>();
    return hm ? hm->ctl<Label>(QStringLiteral("Label19")).caption() : QString();
}

} // namespace

QString MailMergeList::typeCriteria(int p) {
    QString pattern(7, QLatin1Char('?'));
    if (p >= 0 && p <= 6)
        pattern[p] = QLatin1Char('1');
    else if (p != 7)
        return {};
    return QStringLiteral("[Typ] like '%1'").arg(pattern);
}

QString MailMergeList::birthdayCriteria(BirthdayPart part, const QString& box) {
    QString digits;
    // Dropping other characters also drops a quote, which would otherwise end the pattern early:
    // "0'5" becomes "05".
    for (const QChar c : box)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('?'))
            digits += c;
    QString pattern;
    switch (part) {
    case BirthdayPart::Month:
        pattern = QStringLiteral("???") + digits + QStringLiteral("?????");
        break;
    case BirthdayPart::Day:
        pattern = digits + QStringLiteral("????????");
        break;
    case BirthdayPart::Year:
        pattern = QStringLiteral("??????") + digits;
        break;
    }
    return QStringLiteral("[Geburtstag] like '%1'").arg(pattern);
}

int MailMergeList::walk(const Recordset& source, const QString& sort, const QString& criteria, ListBox& list,
                        const std::function<QString(const Recordset&)>& line) {
    Velmora& s = vm();
    list.clear();
    s.LoopIndex = 0;
    // List and counter are already reset here, so an empty criterion leaves an empty list and not
    // the previous one. It does not mean "every row".
    if (criteria.trimmed().isEmpty())
        return 0;
    Recordset from = source;
    // Sort and filter must be set before the set is opened, since they shape the rows
    // openRecordset delivers.
    from.setSort(sort);
    // The criterion goes through the criterion reader: one it cannot read ends the walk.
    from.setFilter(criteria);
    auto set = from.openRecordset();
    if (!set)
        return 0;
    Recordset& rs = set.value();
    // A failed move ends the loop just like the end of the set, and the lines added so far stay.
    for (plat::db::Status st = rs.moveFirst(); st && !rs.eof(); st = rs.moveNext()) {
        countShown(++s.LoopIndex);
        const QVariant number = rs.value(QStringLiteral("Laufendenummer"));
        list.addItem(line(rs));
        // newIndex names the line just added, so it has to be read before another line is added.
        list.setItemData(list.newIndex(), number.toLongLong());
    }
    rs.close();
    return list.listCount();
}

// Works in four steps: the sort from the window's key, the criterion from the type choice or the
// selection in force, the walk, and last the selection of the line whose entry the main window
// shows.
void MailMergeList::FillMailMergeList() {
    auto& app = Application::current();
    Velmora& s = vm();
    auto& w = app.get<mala>();
    const int key = s.MailMergeKeyField;
    const MailMergeKey& layout = MailMergeKeys::layout(key);
    const MailMergeKey* own = MailMergeKeys::row(key);
    // Sort and layout can come from different rows: key 19 sorts on its own column "Chamada" but
    // shows the running-number columns. Key 18 has neither and takes both from the running-number
    // row.
    const QString sortColumn =
        own && *own->sort ? QString::fromLatin1(own->sort) : QString::fromLatin1(layout.sort);
    const QString sort =
        QStringLiteral("[%1]%2").arg(sortColumn, w.AZCHECK.value() ? QStringLiteral(" DESC") : QString());

    auto working =
        s.AddressRs.isOpen()
            ? s.AddressRs.clone()
            : plat::db::Result<Recordset>(plat::db::Status(plat::db::ErrorCode::NotOpen, QString()));
    if (!working) {
        MsgBox(QStringLiteral("Keine Datenbank geladen"), vbOKOnly);
        closeNotice();
        return;
    }

    QString criteria;
    const bool selection = selectionActive();
    if (!selection) {
        const int p = w.ComboTypenliste.listIndex();
        if (p == 8) {
            // Shown modally, so SelectionCriteria is read after the user has finished the
            // definition.
            app.get<TypenlisteBenutzerdefiniert>().show(vbModal);
            criteria = s.SelectionCriteria;
        } else {
            criteria = typeCriteria(p);
        }
        w.Frame3D2.setCaption(QStringLiteral("Auswahl nach Typ:"));
        w.Label12.setCaption(QString());
        w.ComboTypenliste.setVisible(true);
    } else {
        Selektierung* chooser = app.peek<Selektierung>();
        // Check1 at any value but 1 means a single query from the list. Without a chosen line the
        // criterion stays empty and so does the list. With Check1 set, or without the chooser
        // window, the combined criterion counts.
        if (chooser && chooser->Check1.value() != 1) {
            const int i = chooser->Abfragetexte.listIndex();
            criteria = i >= 0 ? chooser->Abfragetexte.list(i) : QString();
            w.Label12.setCaption(selectionDescription());
        } else {
            criteria = s.SelectionCriteria;
            w.Label12.setCaption(QStringLiteral("Multiselektierung"));
        }
        w.Frame3D2.setCaption(QStringLiteral("Selektierung aktiv"));
        w.Label12.setForeColor(RGB(255, 0, 0));
        w.ComboTypenliste.setVisible(false);
    }
    // Kept for use outside this method, also when it is empty.
    s.RecordFilter = criteria;

    const QString direction = w.AZCHECK.value() ? QStringLiteral(" Z - A") : QStringLiteral(" A - Z");
    if (!selection)
        showNotice(QStringLiteral("Serienbrief wird vorbereitet \rSortierung: ") + w.Command2.caption() +
                       QLatin1Char(' ') + direction + QStringLiteral("\rTyp: ") + w.ComboTypenliste.text() +
                       QStringLiteral("\rAguarde..."),
                   DarkBlue);
    else
        showNotice(QStringLiteral("Serienbrief mit Filter wird vorbereitet: ") + selectionDescription() +
                       QStringLiteral("\rSortierung: ") + w.Command2.caption() + direction +
                       QStringLiteral("\rAguarde... "),
                   DarkRed);

    const ListColumns columns = ListColumns::fromSettingsWindow();
    const int count = walk(working.value(), sort, criteria, w.Schnelleauswahlliste, [&](const Recordset& rs) {
        QString text =
            columns.line(MailMergeKeys::column(rs, layout.c1), MailMergeKeys::column(rs, layout.c2),
                         MailMergeKeys::column(rs, layout.c3));
        // Tests for Null; a company stored as an empty text gets no mark.
        if (rs.value(QStringLiteral("Firma")).isNull())
            text += QStringLiteral(" <<<  >>>");
        return text;
    });
    working.value().close();
    // An empty result keeps the header of the previous list.
    if (count > 0)
        w.Label20.setCaption(QString::fromUtf8(layout.header));

    w.Label3.setCaption(QString::number(count));
    w.Panel3D1.setVisible(false);
    // Ends the "FIRST" state, after which the window's sort and type choices fill the list
    // themselves and its activation no longer does.
    w.Label14.setCaption(QStringLiteral("UPDATED"));
    w.Schnelleauswahlliste.setFocus();
    if (w.isShown())
        if (Hauptmaske* hm = app.peek<Hauptmaske>()) {
            bool ok = false;
            const qint64 shown = hm->LaufendeNummer.caption().trimmed().toLongLong(&ok);
            // A caption without a number makes ok false and skips the search; an entry that is not
            // in the list leaves the selection alone.
            for (int i = 0; ok && i < count; ++i)
                if (w.Schnelleauswahlliste.itemData(i) == shown) {
                    w.Schnelleauswahlliste.setListIndex(i);
                    break;
                }
        }
    closeNotice();
}

// Reads the whole address table and not the main record set, so a selection in force has no effect
// here. BirthdayCriteria must be set beforehand, since an empty one gives an empty list.
void MailMergeList::FillBirthdayList() {
    auto& app = Application::current();
    Velmora& s = vm();
    auto& w = app.get<malasp>();
    showNotice(QStringLiteral("Geburtstagsserienbrief wird vorbereitet \rBitte warten..."), DarkBlue);
    auto table = s.AddressDb.isOpen()
                     ? s.AddressDb.openRecordset(s.AddressTableName)
                     : plat::db::Result<Recordset>(plat::db::Status(plat::db::ErrorCode::NotOpen, QString()));
    if (!table) {
        MsgBox(QStringLiteral("Keine Datenbank geladen"), vbOKOnly);
        // The notice is already on screen at this point, so the failure path has to close it too.
        closeNotice();
        return;
    }
    const ListColumns columns = ListColumns::fromSettingsWindow();
    const QString sort =
        w.AZCHECK.value() ? QStringLiteral("[Geburtstag] DESC") : QStringLiteral("[Geburtstag]");
    const int count =
        walk(table.value(), sort, s.BirthdayCriteria, w.Schnelleauswahlliste, [&](const Recordset& rs) {
            QString text = columns.line(
                rs.text(QStringLiteral("Geburtstag")),
                rs.text(QStringLiteral("Vorname")) + QLatin1Char(' ') + rs.text(QStringLiteral("Nachname")),
                rs.text(QStringLiteral("Titel")) + QLatin1Char(' ') + rs.text(QStringLiteral("Schluessel")));
            if (rs.value(QStringLiteral("Firma")).isNull())
                text += QStringLiteral(" <<< Firma fehlt >>>");
            return text;
        });
    table.value().close();
    w.Label3.setCaption(QString::number(count));
    closeNotice();
}

} // namespace velmora
