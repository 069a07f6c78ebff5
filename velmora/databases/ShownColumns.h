#pragma once

#include "velmora/databases/CopyTarget.h"

#include <QTextDocument>
#include <memory>
#include <vector>

namespace velmora {

// The columns CopyToDatabase::MaskeInDatenMulti takes from the mask, made from one entry
// read whole with the values the mask would show for it: Null as "", a text longer than
// its column as its box shortens it, the type boxes' TypeMask, the notes as the notes box
// gives them back. Copying many entries this way spares showing each of them in about
// sixty controls, and takes nothing from what an earlier entry left in a box.
//
//   ShownColumns columns = ShownColumns::of(walk);  // once per walk
//   auto row = walk.row();                          // each entry, read whole
//   if (row) target.append(columns.values(*row));
class ShownColumns {
public:
    // Prepared for the rows of rs. A column rs lacks gives an empty text, as a Null does.
    static ShownColumns of(const plat::db::Recordset& rs);

    // The columns of a row read whole from that set, in the order MaskeInDatenMulti gives
    // them.
    CopyTarget::Values values(const plat::db::RowValues& row);

private:
    enum class Kind { Text, Notes, Types };
    struct Column {
        QString name;
        int ordinal = -1; // -1: the set has no such column
        Kind kind = Kind::Text;
        int limit = -1; // longest text its box keeps; -1 for no limit
    };
    std::vector<Column> columns_;
    std::shared_ptr<QTextDocument> notes_;
    // The plain notes last given back as the box writes them.
    bool notesMade_ = false;
    QString notesText_, notesRtf_;
};

} // namespace velmora
