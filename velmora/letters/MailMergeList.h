#pragma once

#include "platform/db/Recordset.h"
#include "platform/db/Status.h"

#include <QString>
#include <functional>

namespace plat::forms {
class ListBox;
}

namespace velmora {

class ListColumns;

// Fills the serial-letter list (FillMailMergeList) and the birthday list (FillBirthdayList)
// and shares their walk: a working set of its own, one line per row, the running count in
// the notice window, the running number as item data.
class MailMergeList {
public:
    // The serial-letter list of mala from the main record set, by the window's type choice
    // or the selection in force, sorted on the window's key.
    static void FillMailMergeList();
    // The birthday list of malasp from the whole address table by BirthdayCriteria.
    static void FillBirthdayList();

    // "[Geburtstag] like '...'" for the month, day or year box: the box must hold digits
    // only, so the criterion can hold nothing but digits and "?" (anything else gives a
    // pattern no birthday matches).
    enum class BirthdayPart { Month, Day, Year };
    static QString birthdayCriteria(BirthdayPart part, const QString& box);
    // The type criterion of choice p of the type combo (0..6 one type, 7 all); "" for
    // none or the personal definition.
    static QString typeCriteria(int p);

    // Walks the rows of source that meet criteria, sorted by sort, into list; the line text
    // comes from line(). A criterion that cannot be read, or a failing step, ends the walk
    // with the rows found so far. Returns the number of lines.
    static int walk(const plat::db::Recordset& source, const QString& sort, const QString& criteria,
                    plat::forms::ListBox& list,
                    const std::function<QString(const plat::db::Recordset&)>& line);
};

} // namespace velmora
