#include "orbendal/core/DayNavigation.h"

#include "orbendal/core/DayDate.h"
#include "orbendal/core/DayEntryTransfer.h"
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

void DayNavigation::first(Hauptmaske& w) {
    if (hasRows() && days().moveFirst())
        DayEntryTransfer::ShowCurrentEntry(w);
}

void DayNavigation::last(Hauptmaske& w) {
    if (hasRows() && days().moveLast())
        DayEntryTransfer::ShowCurrentEntry(w);
}

void DayNavigation::next(Hauptmaske& w) {
    if (!hasRows())
        return;
    days().moveNext();
    if (days().eof())
        days().moveLast();
    DayEntryTransfer::ShowCurrentEntry(w);
}

void DayNavigation::previous(Hauptmaske& w) {
    if (!hasRows())
        return;
    days().movePrevious();
    if (days().bof())
        days().moveFirst();
    DayEntryTransfer::ShowCurrentEntry(w);
}

void DayNavigation::today(Hauptmaske& w) {
    if (w.Label27.caption().toInt() >= 1)
        SortDaysByDate(w);
    if (!days().isOpen())
        return;
    showToday(w, findDate(days(), todayKey(), false).value_or(false));
}

void DayNavigation::todayAfterSort(Hauptmaske& w) {
    if (!findsWithoutSort(w) || !days().isOpen())
        return today(w);
    showToday(w, findDate(days(), todayKey(), true).value_or(false));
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
        if (rs.recordCount() > 0 && rs.moveLast())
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

std::optional<bool> DayNavigation::findInDateOrder(plat::db::Recordset& days, const QDate& day,
                                                   const QString& key) {
    // A day whose text starts with the key is either no date in the sort's eyes (those come
    // first) or a date of that very day: every other date differs from it in a digit.
    constexpr int MostDaysRead = 500;
    if (key.size() != 10 || key[2].isDigit() || key[2].isSurrogate() ||
        key != DayDate::text(day, key.mid(2, 1)))
        return std::nullopt;
    const int n = days.recordCount();
    bool failed = false;
    const auto dateAt = [&](int place) {
        auto v = days.storedAt(place, QStringLiteral("Datanacimento"));
        failed = failed || !v;
        return v ? sortedDate(*v) : -1;
    };
    const auto firstWhere = [&](int low, int high, auto holds) {
        while (low < high) {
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
    if (failed || firstDate > MostDaysRead)
        return std::nullopt;
    const int from = firstWhere(firstDate, n, [wanted](int d) { return d >= wanted; });
    const int to = firstWhere(from, n, [wanted](int d) { return d > wanted; });
    if (failed || firstDate + (to - from) > MostDaysRead)
        return std::nullopt;
    std::vector<int> places;
    for (int p = 0; p < firstDate; ++p)
        places.push_back(p);
    for (int p = from; p < to; ++p)
        places.push_back(p);
    auto hits = days.findAmong(DayDate::criterion(key), places);
    if (!hits)
        return std::nullopt;
    if (hits->empty())
        return false;
    if (!days.setAbsolutePosition(hits->front()))
        return std::nullopt;
    return true;
}

std::optional<bool> DayNavigation::findDate(plat::db::Recordset& days, const QString& key, bool inDateOrder) {
    if (const auto day = inDateOrder ? DayDate::parse(key) : std::nullopt)
        if (const auto quick = findInDateOrder(days, *day, key))
            return quick;
    if (!days.findFirst(DayDate::criterion(key)))
        return std::nullopt;
    return !days.noMatch();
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
        s.DayRs = *sorted;
    }
    s.DayRs.moveLast();
    DayEntryTransfer::ShowCurrentEntry(w);
    w.SortiertNach.setCaption(ByDateCaption);
    w.Label27.setCaption(QStringLiteral("0"));
    return {};
}

} // namespace orbendal
