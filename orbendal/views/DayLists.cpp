#include "orbendal/views/DayLists.h"

#include "orbendal/core/DayEntryTransfer.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/views/DaySetLines.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/malasp.h"
#include "platform/db/Criteria.h"
#include "platform/forms/Application.h"
#include "platform/forms/Frame.h"
#include "platform/forms/ListBox.h"
#include "platform/shared/OtherChange.h"

#include <QListView>
#include <algorithm>

#include <utility>

namespace orbendal {

using namespace plat::forms;

namespace {

const QString Separator = QStringLiteral("------------------------");

// Calendar order of the date texts, as the main window's re-sort orders the days.
const QString ByDate = QStringLiteral("CDATE([Datanacimento])");

// A line of the day shown is being selected: its click opens nothing.
bool selectingShown = false;

QString textOf(const QVariant& v) {
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// A running number as a whole number of 32 bits; nothing when it is null or no number.
std::optional<qint64> numberOf(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < INT32_MIN || n > INT32_MAX)
        return std::nullopt;
    return n;
}

} // namespace

QString DayLists::lineText(Kind kind, const QString& date, const QString& changed, const QString& weekday,
                           const QString& title, bool separator) {
    if (separator)
        return Separator;
    if (kind == Kind::Month)
        return date + QStringLiteral("  ") + changed + QStringLiteral("     ") + weekday.left(30) + QChar(9) +
               title;
    return date + QStringLiteral("  ") + changed + QString(13, QLatin1Char(' ')) + weekday + QChar(9) + title;
}

DayLists::Columns::Columns(const plat::db::Recordset& days)
    : date(days.fieldIndex(QStringLiteral("Datanacimento"))),
      changed(days.fieldIndex(QStringLiteral("CodigoPais"))),
      weekday(days.fieldIndex(QStringLiteral("Celular"))), title(days.fieldIndex(QStringLiteral("Titulo"))),
      firma(days.fieldIndex(QStringLiteral("Firma"))),
      number(days.fieldIndex(QStringLiteral("Numeroatual"))) {}

DayLists::Line DayLists::lineOf(Kind kind, const plat::db::Recordset& days, const Columns& at) {
    Line line;
    line.separator = days.value(at.firma).isNull();
    line.text = lineText(kind, textOf(days.value(at.date)), textOf(days.value(at.changed)),
                         textOf(days.value(at.weekday)), textOf(days.value(at.title)), line.separator);
    const auto n = numberOf(days.value(at.number));
    line.number = n.value_or(0);
    line.numbered = n.has_value();
    return line;
}

DayLists::Result DayLists::load(const QString& criterion, Kind kind, bool descending) {
    Result out;
    auto& rs = om().DayRs;
    if (!rs.isOpen()) {
        out.ok = false;
        return out;
    }
    // The list is opened from the day set with its Sort and Filter set for this one call:
    // a copy of a set not yet read would read every day first.
    const QString sortBefore = rs.sort(), filterBefore = rs.filter();
    rs.setSort(descending ? ByDate + QStringLiteral(" DESC") : ByDate);
    rs.setFilter(criterion);
    auto days = rs.openRecordset(plat::db::RecordsetType::Snapshot);
    rs.setSort(sortBefore);
    rs.setFilter(filterBefore);
    if (!days) {
        // A criterion that cannot be read lists nothing.
        out.ok = false;
        out.why = days.status();
        return out;
    }
    const Columns at(*days);
    out.lines.reserve(size_t(days->recordCount()));
    plat::db::Status st = days->recordCount() > 0 ? days->moveFirst() : plat::db::Status();
    for (; st && days->recordCount() > 0 && !days->eof(); st = days->moveNext()) {
        const Line line = lineOf(kind, *days, at);
        out.lines.push_back(line);
        if (!line.numbered && !line.separator && kind == Kind::Month)
            break;
    }
    days->close();
    // Lines up to a day that could not be read are no list.
    if (!st && st.code() != plat::db::ErrorCode::NoCurrentRecord)
        out = Result{.lines = {}, .ok = false, .why = st};
    return out;
}

QString DayLists::monthCriterion(const QString& pattern) {
    // "?" is the program's wildcard; every other character is taken as written.
    const QStringList parts = pattern.split(QLatin1Char('?'));
    QStringList literal;
    for (const QString& p : parts)
        literal << plat::db::likeLiteral(p);
    return QStringLiteral("[datanacimento] like '") + literal.join(QLatin1Char('?')) + QStringLiteral("'");
}

QString DayLists::typeCriterion(int k) {
    QString pattern(7, QLatin1Char('?'));
    if (k >= 0 && k <= 6)
        pattern[k] = QLatin1Char('1');
    return QStringLiteral("[Tipo] like '") + pattern + QStringLiteral("'");
}

void DayLists::fill(ListBox& list, const std::vector<Line>& lines) {
    list.clear();
    for (const Line& l : lines) {
        list.addItem(l.text);
        if (l.numbered)
            list.setItemData(list.newIndex(), l.number);
    }
}

bool DayLists::select(ListBox& list, qint64 number) {
    for (int i = 0; i < list.listCount(); ++i)
        if (list.itemData(i) == number) {
            selectQuietly(list, i);
            showSelected(list);
            return true;
        }
    return false;
}

void DayLists::selectQuietly(ListBox& list, int index) {
    // The line of the day shown: its click would only read that day once more.
    const bool before = std::exchange(selectingShown, true);
    list.setListIndex(index);
    selectingShown = before;
}

void DayLists::selectShownIn(ListBox& list) {
    if (auto* m = Application::current().peek<mala>(); m && &list == &m->Schnelleauswahlliste) {
        m->selectShown();
        return;
    }
    const qint64 n = Application::current().get<Hauptmaske>().Laufendenummer.caption().trimmed().toLongLong();
    if (!select(list, n))
        selectQuietly(list, -1);
}

void DayLists::showSelected(ListBox& list) {
    auto* view = qobject_cast<QListView*>(list.widget());
    if (view && view->currentIndex().isValid())
        view->scrollTo(view->currentIndex());
}

bool DayLists::openSelected(ListBox& list) {
    if (selectingShown)
        return false;
    const int i = list.listIndex();
    auto& rs = om().DayRs;
    // A day being edited or made keeps the main window: its boxes hold what was typed.
    if (i < 0 || !rs.isOpen() || om().DayEditMode)
        return false;
    if (openLine(list, i))
        return true;
    // The line stays with the day the main window still shows.
    selectShownIn(list);
    return false;
}

bool DayLists::openLine(ListBox& list, int i) {
    auto& rs = om().DayRs;
    const QString before = rs.bookmark();
    if (auto* m = Application::current().peek<mala>();
        m && &list == &m->Schnelleauswahlliste && m->listsDays()) {
        // A line of the overall list names its day's place in the day set: no find through
        // every day. A day another program deleted meanwhile changes nothing.
        plat::db::Status read = rs.setAbsolutePosition(m->lines()->placeOf(i));
        if (read)
            rs.value(QStringLiteral("Numeroatual"), &read);
        // Another program deleted it: the show says so once, reads the days and the lists
        // again and shows the day now at that place.
        if (read.code() == plat::db::ErrorCode::Gone)
            return DayEntryTransfer::ShowCurrentEntry(Application::current().get<Hauptmaske>());
        if (!read) {
            // The list's paints that follow do not wait for the other program once more.
            if (read.heldForNow())
                m->lines()->foundInUse();
            // A set that cannot go back to the day shown leaves no day in the window.
            if (!before.isEmpty() && rs.bookmark() != before && !rs.setBookmark(before)) {
                DayEntryTransfer::cannotShow(Application::current().get<Hauptmaske>(), read);
                return false;
            }
            DayEntryTransfer::moved(read);
            return false;
        }
        return DayEntryTransfer::ShowCurrentEntry(Application::current().get<Hauptmaske>());
    }
    const qint64 n = list.itemData(i);
    const auto st = rs.findFirst(QStringLiteral("[Numeroatual] LIKE %1")
                                     .arg(n < 0 ? QString::number(n) : QStringLiteral(" %1").arg(n)));
    if (!st) {
        // One that cannot be read now is told (a failed find leaves the set where it was).
        DayEntryTransfer::moved(st);
        return false;
    }
    if (rs.noMatch())
        return openInPlaceOfGone(list, i);
    return DayEntryTransfer::ShowCurrentEntry(Application::current().get<Hauptmaske>());
}

bool DayLists::openInPlaceOfGone(ListBox& list, int i) {
    auto& s = om();
    // The line's day is no longer in the file: said once, the days read again with the day
    // shown kept, the lists loaded again, and the day now at the line's place shown.
    plat::shared::OtherChange::tellDeleted();
    auto& w = Application::current().get<Hauptmaske>();
    // Days that cannot be read again leave no set on the day shown, nor a day in the window.
    if (auto again = s.DayRs.requery(); !again) {
        DayEntryTransfer::cannotShow(w, again);
        return false;
    }
    // The read put the set on the first day: back on the day shown, whose count and place
    // follow the days read again. A set that cannot go back leaves no day in the window.
    if (!s.ShownDay.isEmpty())
        if (auto back = s.DayRs.setBookmark(s.ShownDay.bookmark());
            !back && back.code() != plat::db::ErrorCode::InvalidBookmark) {
            DayEntryTransfer::cannotShow(w, back);
            return false;
        }
    DayEntryTransfer::ShowEntryPosition(w);
    if (w.views.daysChanged)
        w.views.daysChanged(true);
    if (list.listCount() == 0)
        return false;
    const int place = std::min(i, list.listCount() - 1);
    selectQuietly(list, place);
    // Gone as well: said once more, as for any other line.
    return openLine(list, place);
}

void DayLists::fitListWindow(Form& window, Frame& frame, ListBox& list) {
    frame.setWidth(window.width() - 220);
    frame.setHeight(window.height() - 500);
    list.setWidth(frame.width() - 160);
    list.setHeight(frame.height() - 1100);
    if (window.width() < 5700)
        window.setWidth(5700);
    if (window.height() < 3000)
        window.setHeight(3000);
}

void DayLists::lockShown(bool locked) {
    auto& app = Application::current();
    if (auto* m = app.peek<mala>()) {
        m->Schnelleauswahlliste.setEnabled(!locked);
        m->Command3D3.setEnabled(!locked);
        m->Command3D2.setEnabled(!locked);
    }
    if (auto* sp = app.peek<malasp>()) {
        sp->Schnelleauswahlliste.setEnabled(!locked);
        sp->Command3D2.setEnabled(!locked);
    }
}

void DayLists::reloadShown(bool) {
    auto& app = Application::current();
    // A hidden month list is refilled too: it was loaded with the main window, before the
    // day of today was made, and would lack it when it is first opened. A hidden overall
    // list is emptied instead and loaded when it is shown: its lines are places in the day
    // set, which changed. Hidden, they leave the notice window alone: the notice of the
    // routine that stored the day stays up.
    if (auto* sp = app.peek<malasp>()) {
        if (sp->isShown())
            sp->LoadMonthList();
        else
            sp->refill();
    }
    if (auto* m = app.peek<mala>()) {
        if (m->isShown())
            m->LoadOverallList();
        else
            m->forget();
    }
}

void DayLists::followShown() {
    auto& app = Application::current();
    const qint64 n = app.get<Hauptmaske>().Laufendenummer.caption().trimmed().toLongLong();
    if (auto* sp = app.peek<malasp>()) {
        sp->followDays();
        if (sp->isShown())
            select(sp->Schnelleauswahlliste, n);
    }
    if (auto* m = app.peek<mala>()) {
        m->followDays();
        if (m->isShown())
            m->selectShown();
    }
}

void DayLists::followDays() {
    if (auto* sp = Application::current().peek<malasp>())
        sp->followDays();
    if (auto* m = Application::current().peek<mala>())
        m->followDays();
}

} // namespace orbendal
