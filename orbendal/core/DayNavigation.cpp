#include "orbendal/core/DayNavigation.h"

#include "orbendal/core/DayDate.h"
#include "orbendal/core/DayEntryTransfer.h"
#include "orbendal/core/DayFile.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerNotice.h"
#include "orbendal/core/PlannerSound.h"
#include "platform/system/Clock.h"

namespace orbendal {

namespace {

constexpr qint32 Red = 0x0000FF;
constexpr qint32 Navy = 0x800000;
// What SortiertNach says of days in date order.
const QString ByDateCaption = QStringLiteral("Datanascimento");
// The calendar order of the date texts: 01.02.2016 after 31.01.2016.
const QString ByDate = QStringLiteral("CDATE([Datanacimento])");

plat::db::Recordset& days() {
    return om().DayRs;
}

bool hasRows() {
    return days().isOpen() && days().recordCount() > 0;
}

// The day a stored date text stands for in the calendar order of the date sort, as
// yyyymmdd of its digits (the sort takes them unchecked); -1 for a value that sorts before
// every date (Null, a number, any other text).
int sortedDate(const plat::db::Recordset::Stored& v) {
    using Kind = plat::db::Recordset::Stored::Kind;
    if (v.kind != Kind::Text && v.kind != Kind::Blob)
        return -1;
    const QByteArray& b = v.bytes;
    const auto digits = [&b](int from, int count) {
        for (int i = from; i < from + count; ++i)
            if (b[i] < '0' || b[i] > '9')
                return false;
        return true;
    };
    const auto number = [&b](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i)
            n = n * 10 + (b[i] - '0');
        return n;
    };
    if (b.size() == 10 && digits(0, 2) && digits(3, 2) && digits(6, 4) && b[2] == b[5] && !digits(2, 1))
        return number(6, 4) * 10000 + number(3, 2) * 100 + number(0, 2);
    if (b.size() == 8 && digits(0, 8))
        return number(4, 4) * 10000 + number(2, 2) * 100 + number(0, 2);
    return -1;
}

} // namespace

namespace {

// A step to the next or previous day; past an end, the end day again, read as the file
// holds it now. The end is known before the move: a step that cannot read its day leaves
// DayRs on the day shown, with no way off the end and back whose return could fail too.
void step(Hauptmaske& w, bool forward) {
    DayFile::makePendingDay(w);
    if (!hasRows())
        return;
    auto& rs = days();
    const int at = rs.absolutePosition(); // -1 off a row: past an end, or on a gap of its own delete
    const bool atEnd = forward ? rs.eof() || (at >= 0 && at + 1 >= rs.recordCount()) : rs.bof() || at == 0;
    plat::db::Status st;
    if (atEnd)
        st = forward ? rs.moveLast() : rs.moveFirst();
    else
        st = forward ? rs.moveNext() : rs.movePrevious();
    // From the gap of a day deleted at an end the move goes off it: the end day then.
    if (st && rs.eof())
        st = rs.moveLast();
    else if (st && rs.bof())
        st = rs.moveFirst();
    if (DayEntryTransfer::moved(st))
        DayEntryTransfer::ShowCurrentEntry(w);
}

} // namespace

void DayNavigation::first(Hauptmaske& w) {
    DayFile::makePendingDay(w);
    if (hasRows() && DayEntryTransfer::moved(days().moveFirst()))
        DayEntryTransfer::ShowCurrentEntry(w);
}

void DayNavigation::last(Hauptmaske& w) {
    DayFile::makePendingDay(w);
    if (hasRows() && DayEntryTransfer::moved(days().moveLast()))
        DayEntryTransfer::ShowCurrentEntry(w);
}

void DayNavigation::next(Hauptmaske& w) {
    step(w, true);
}

void DayNavigation::previous(Hauptmaske& w) {
    step(w, false);
}

void DayNavigation::today(Hauptmaske& w) {
    // The user's next step makes a day put off for the file first: the step starts from it.
    DayFile::makePendingDay(w);
    if (w.Label27.caption().toInt() >= 1)
        if (const auto st = SortDaysByDate(w); !st) {
            if (st.heldForNow())
                DayEntryTransfer::tellCannotShow(st);
            return;
        }
    if (!days().isOpen())
        return;
    lookUpToday(w, false);
}

bool DayNavigation::lookUpToday(Hauptmaske& w, bool inDateOrder) {
    const auto found = findDate(days(), todayKey(), inDateOrder);
    if (!found) {
        // A look-up that could not read is no "not there": the day shown stays (a failed
        // find leaves the set where it was).
        DayEntryTransfer::tellCannotShow(found.status());
        return false;
    }
    showToday(w, found.value());
    return true;
}

void DayNavigation::todayAfterSort(Hauptmaske& w) {
    if (!findsWithoutSort(w) || !days().isOpen())
        return today(w);
    lookUpToday(w, true);
}

void DayNavigation::todayMade(Hauptmaske& w) {
    // Without a find: on many days without a date it reads every day.
    auto& rs = days();
    if (findsWithoutSort(w) && rs.isOpen() && rs.setBookmark(rs.lastModified()) &&
        rs.text(QStringLiteral("Datanacimento")) == todayKey())
        return showToday(w, true);
    todayAfterSort(w);
}

QString DayNavigation::todayKey() {
    return DayDate::text(plat::sys::Clock::today(), om().PlannerDateSeparator);
}

QString DayNavigation::todayMissingNotice() {
    return QStringLiteral("Das aktuelle Systemdatum exsistiert nicht");
}

bool DayNavigation::findsWithoutSort(const Hauptmaske& w) {
    return w.Label27.caption().toInt() < 1;
}

bool DayNavigation::daysInDateOrder(const Hauptmaske& w) {
    return findsWithoutSort(w) && sortedByDate(days());
}

bool DayNavigation::sortedByDate(const plat::db::Recordset& days) {
    return days.isOpen() && days.sortedBy() == ByDate;
}

void DayNavigation::showToday(Hauptmaske& w, bool found) {
    auto& rs = days();
    if (!found) {
        if (w.isShown())
            PlannerNotice::show(todayMissingNotice(), Red);
        if (rs.recordCount() > 0 && DayEntryTransfer::moved(rs.moveLast()))
            DayEntryTransfer::ShowCurrentEntry(w);
        PlannerSound::PlayFormClickSound();
        return;
    }
    if (w.isShown()) {
        PlannerNotice::show(QStringLiteral("Datensatz mit Systemdatum wird geladen") + QChar(13) +
                                rs.text(QStringLiteral("Celular")) + QStringLiteral("   ") +
                                rs.text(QStringLiteral("Datanacimento")),
                            Navy, 1000);
        w.Command2.setEnabled(false);
    }
    DayEntryTransfer::ShowCurrentEntry(w);
    PlannerSound::PlayClickSound();
}

std::optional<plat::db::Result<bool>> DayNavigation::findInDateOrder(plat::db::Recordset& days,
                                                                     const QDate& day, const QString& key) {
    using Found = plat::db::Result<bool>;
    // A day whose text starts with the key is either no date in the sort's eyes (those come
    // first) or a date of that very day: every other date differs from it in a digit.
    constexpr int MostDaysRead = 500;
    if (key.size() != 10 || key[2].isDigit() || key[2].isSurrogate() ||
        key != DayDate::text(day, key.mid(2, 1)))
        return std::nullopt;
    const int n = days.recordCount();
    // The first read that fails ends the search: a place found past it is no place.
    plat::db::Status failed;
    const auto dateAt = [&](int place) {
        auto v = days.storedAt(place, QStringLiteral("Datanacimento"));
        if (!v)
            failed = v.status();
        return v ? sortedDate(*v) : -1;
    };
    const auto firstWhere = [&](int low, int high, auto holds) {
        while (low < high && failed) {
            const int mid = low + (high - low) / 2;
            if (holds(dateAt(mid)))
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    };
    const int wanted = day.year() * 10000 + day.month() * 100 + day.day();
    const int firstDate = firstWhere(0, n, [](int d) { return d >= 0; });
    if (!failed)
        return Found(failed);
    if (firstDate > MostDaysRead)
        return std::nullopt;
    const int from = firstWhere(firstDate, n, [wanted](int d) { return d >= wanted; });
    const int to = firstWhere(from, n, [wanted](int d) { return d > wanted; });
    if (!failed)
        return Found(failed);
    if (firstDate + (to - from) > MostDaysRead)
        return std::nullopt;
    std::vector<int> places;
    for (int p = 0; p < firstDate; ++p)
        places.push_back(p);
    for (int p = from; p < to; ++p)
        places.push_back(p);
    auto hits = days.findAmong(DayDate::criterion(key), places);
    if (!hits)
        return Found(hits.status());
    if (hits->empty())
        return Found(false);
    if (auto st = days.setAbsolutePosition(hits->front()); !st)
        return Found(st);
    return Found(true);
}

plat::db::Result<bool> DayNavigation::findDate(plat::db::Recordset& days, const QString& key,
                                               bool inDateOrder) {
    if (const auto day = inDateOrder ? DayDate::parse(key) : std::nullopt)
        if (auto quick = findInDateOrder(days, *day, key))
            return *quick;
    if (auto st = days.findFirst(DayDate::criterion(key)); !st)
        return plat::db::Result<bool>(st);
    return plat::db::Result<bool>(!days.noMatch());
}

plat::db::Result<plat::db::Recordset> DayNavigation::daysByDate(plat::db::Database& db,
                                                                const QString& table) {
    auto days = db.openRecordset(table);
    if (!days)
        return days.status();
    days->setSort(ByDate);
    return days->openRecordset();
}

plat::db::Status DayNavigation::SortDaysByDate(Hauptmaske& w) {
    auto& s = om();
    if (!s.PlannerDb.isOpen())
        return plat::db::Status(plat::db::ErrorCode::NotOpen,
                                QStringLiteral("Die Datenbank ist nicht geöffnet."));
    // Days in date order that only gained days since take those in: a sort of all days
    // reads them whole, on a large file for seconds.
    const bool byDate = sortedByDate(s.DayRs);
    if (auto placed = byDate ? s.DayRs.placeAdded() : plat::db::Result<bool>(false); !placed || !*placed) {
        auto sorted = daysByDate(s.PlannerDb, s.DayTableName);
        if (!sorted)
            return sorted.status();
        // The sorted days take DayRs's place only once their latest day could be read.
        if (auto st = sorted->recordCount() > 0 ? sorted->moveLast() : plat::db::Status(); !st)
            return st;
        s.DayRs = *sorted;
    } else if (auto st = s.DayRs.moveLast(); !st && st.code() != plat::db::ErrorCode::NoCurrentRecord) {
        return st;
    }
    DayEntryTransfer::ShowCurrentEntry(w);
    w.SortiertNach.setCaption(ByDateCaption);
    w.Label27.setCaption(QStringLiteral("0"));
    return {};
}

} // namespace orbendal
