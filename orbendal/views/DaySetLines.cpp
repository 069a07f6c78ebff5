/*
 * Maps list indexes to places in a day set and reads a line only on request. Reading moves a
 * clone, so the caller's set keeps its position; line() goes from index to place to the clone's
 * day, and indexOfPlace() goes the other way.
 */
#include "orbendal/views/DaySetLines.h"

#include "platform/db/LockBudget.h"

#include <algorithm>

namespace orbendal {

std::shared_ptr<DaySetLines> DaySetLines::of(const plat::db::Recordset& days, std::vector<int> places,
                                             DayLists::Kind kind) {
    if (!days.isOpen())
        return nullptr;
    auto rows = days.clone();
    if (!rows)
        return nullptr;
    auto lines = std::make_shared<DaySetLines>();
    lines->set_ = days;
    lines->rows_ = *rows;
    lines->places_ = std::move(places);
    lines->kind_ = kind;
    return lines;
}

plat::forms::ListControl::Line DaySetLines::line(int index) {
    const int place = placeOf(index);
    if (place < 0)
        return {};
    std::optional<plat::db::LockBudget::NoWait> glance;
    if (inUse_)
        glance.emplace();
    if (const auto st = rows_.setAbsolutePosition(place); !st) {
        // Once set, the flag survives other failures; only a successful move clears it.
        inUse_ = inUse_ || st.heldForNow();
        return {.text = {}, .data = 0, .read = false};
    }
    inUse_ = false;
    if (!columns_)
        columns_.emplace(rows_);
    const DayLists::Line day = DayLists::lineOf(kind_, rows_, *columns_);
    return {day.text, day.number};
}

bool DaySetLines::of(const plat::db::Recordset& days) const {
    return days.isOpen() && set_.sameAs(days);
}

int DaySetLines::placeOf(int index) const {
    return index >= 0 && index < count() ? places_[size_t(index)] : -1;
}

int DaySetLines::indexOfPlace(int place) const {
    // Relies on places_ being ascending. With places 2, 5, 9, place 5 gives index 1, while 6 lands
    // on 9 and gives -1.
    const auto it = std::lower_bound(places_.begin(), places_.end(), place);
    return it != places_.end() && *it == place ? int(it - places_.begin()) : -1;
}

} // namespace orbendal
