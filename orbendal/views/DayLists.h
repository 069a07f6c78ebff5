#pragma once

#include "platform/db/Status.h"

#include <QString>

#include <vector>

namespace plat::db {
class Recordset;
} // namespace plat::db

namespace plat::forms {
class Form;
class Frame;
class ListBox;
} // namespace plat::forms

namespace orbendal {

// The one loader behind the month list and the overall list: the days that meet a
// criterion, in calendar order, as list lines that carry each day's running number; and
// what both lists do with such lines (fill, select, open the clicked day).
class DayLists {
public:
    enum class Kind { Month, Overall };

    struct Line {
        QString text;
        qint64 number = 0;
        bool numbered = true;   // false: the running number could not be read
        bool separator = false; // a day without a Firma value
    };
    struct Result {
        std::vector<Line> lines;
        bool ok = true; // false: the criterion or the days could not be read
        // Why the days could not be read (another program holds the file: InUse).
        plat::db::Status why;
    };

    // Where a day set holds the columns of a line.
    struct Columns {
        int date = -1, changed = -1, weekday = -1, title = -1, firma = -1, number = -1;
        explicit Columns(const plat::db::Recordset& days);
    };
    // The line of the current day of a set.
    static Line lineOf(Kind kind, const plat::db::Recordset& days, const Columns& at);

    // The days of DayRs meeting the criterion, oldest first (newest first when descending);
    // DayRs keeps its position. A month line stops at the first day without a readable
    // running number, as its list always did.
    static Result load(const QString& criterion, Kind kind, bool descending = false);
    // The line of one day: date, change time, weekday and title; "------------------------"
    // for a day without a Firma value (null).
    static QString lineText(Kind kind, const QString& date, const QString& changed, const QString& weekday,
                            const QString& title, bool separator);

    // "[datanacimento] like '...'" from a pattern whose "?" are the program's wildcards; any
    // other character typed into the filter boxes matches itself.
    static QString monthCriterion(const QString& pattern);
    // "[Tipo] like '??1????'" for type k (0..6), all seven "?" for anything else.
    static QString typeCriterion(int k);

    static void fill(plat::forms::ListBox& list, const std::vector<Line>& lines);
    // Selects the first line of that running number, the day shown (without the list's
    // click, which would only read that day again); none: no change. False when there was none.
    static bool select(plat::forms::ListBox& list, qint64 number);
    // Selects that line (-1: none) without the list's click.
    static void selectQuietly(plat::forms::ListBox& list, int index);
    // The list's selection on the line of the main window's day, none when it is not listed.
    static void selectShownIn(plat::forms::ListBox& list);
    // The list's selected line scrolled into sight, as a list box shows the line it selects.
    static void showSelected(plat::forms::ListBox& list);
    // The list click: finds the selected line's day and shows it in the main window. A
    // number that is gone changes nothing, nor does anything while a day is being edited.
    // A line whose day cannot be shown leaves the selection on the line of the day shown.
    static bool openSelected(plat::forms::ListBox& list);

    // Both list windows: the frame and the list follow the window, which stays at least
    // 5700 x 3000.
    static void fitListWindow(plat::forms::Form& window, plat::forms::Frame& frame,
                              plat::forms::ListBox& list);

    // The lists and their print buttons while a day is being made or edited: locked, then
    // free again.
    static void lockShown(bool locked);
    // Reloads the loaded lists after days were stored or deleted (the overall list only
    // while the main window is shown).
    static void reloadShown(bool deleted = false);
    // Both shown lists select the line of the main window's day; the overall list follows
    // the day set (followDays) first.
    static void followShown();
    // The overall list drops the lines of a day set no longer open (another file taken up,
    // the file left, the days sorted anew): emptied when hidden, loaded again when shown.
    static void followDays();

private:
    // Shows the day of line i; false when it could not (the user was told why).
    static bool openLine(plat::forms::ListBox& list, int i);
    // Line i of the month list names a day no longer in the file: says so, reads the days
    // and the lists again and opens the line now at that place.
    static bool openInPlaceOfGone(plat::forms::ListBox& list, int i);
};

} // namespace orbendal
