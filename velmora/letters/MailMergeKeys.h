#pragma once

#include <QString>

namespace plat::db {
class Recordset;
}

namespace velmora {

// The 29 sort keys of the serial-letter list: the sort button's caption, the names the
// window shows for the key, the sort column, the three columns of a line and the header.
// A column is written as column names joined by " " or TAB (kept in the text); "N" stands
// for first name, a blank and last name.
struct MailMergeKey {
    int key;
    const char* option;    // caption of the sort button; "" = no button
    const char* loadName;  // name shown after loading the window
    const char* clickName; // name shown after a click on the button
    const char* sort;      // sort column
    const char* c1;
    const char* c2;
    const char* c3;
    const char* header;
};

class MailMergeKeys {
public:
    static constexpr int Count = 29;
    // The key's row; nullptr outside 0..28.
    static const MailMergeKey* row(int key);
    // The row whose line layout a key uses: keys without a layout (18, 19 and stored values
    // outside 0..28) use the running-number layout.
    static const MailMergeKey& layout(int key);
    // One column of the current row of rs, Null as "".
    static QString column(const plat::db::Recordset& rs, const char* fields);
};

} // namespace velmora
