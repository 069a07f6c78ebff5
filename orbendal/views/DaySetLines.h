#pragma once

#include "orbendal/views/DayLists.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ListControl.h"

#include <memory>
#include <optional>
#include <vector>

namespace orbendal {

// The lines of a list of the days of a day set that meet a criterion, in the set's order:
// which places of the set they are is found once (Recordset::placeSearch, beside the window
// on a large file), a line's columns are read only when the list shows or reads that line.
// A list of a million days so opens with the few lines in view read; the others are read as
// they are scrolled to.
class DaySetLines {
public:
    // The days at these places of `days` (ascending), which is not moved. Nothing when the
    // set cannot be read.
    static std::shared_ptr<DaySetLines> of(const plat::db::Recordset& days, std::vector<int> places,
                                           DayLists::Kind kind);

    int count() const { return int(places_.size()); }
    // The line at index, read from its day; a line not read when the day cannot be read.
    plat::forms::ListControl::Line line(int index);
    // Whether these are the lines of that day set (the same set, still open).
    bool of(const plat::db::Recordset& days) const;
    // The place in the day set of a line's day; -1 outside.
    int placeOf(int index) const;
    // The line of the day at that place of the set; -1 when it is not listed.
    int indexOfPlace(int place) const;
    // Another program was found holding the file (by a line's read or by the list's click):
    // lines are then only looked at, without a wait, until one can be read again, so that
    // the paints after an action that waited for the file do not wait for it once more.
    void foundInUse() const { inUse_ = true; }

private:
    plat::db::Recordset set_;  // the day set the places are of
    plat::db::Recordset rows_; // its clone, moved to the day of each line read
    std::vector<int> places_;
    DayLists::Kind kind_ = DayLists::Kind::Overall;
    std::optional<DayLists::Columns> columns_;
    mutable bool inUse_ = false;
};

} // namespace orbendal
