#pragma once

#include "velmora/databases/CopyTarget.h"

#include <QTextDocument>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

// The columns CopyToDatabase::MaskeInDatenMulti takes from the mask, read straight from
// the current row of a record set with the values the mask would show for it: Null as "",
// the type boxes' TypeMask, the notes as the notes box gives them back. Copying many
// entries this way spares showing each of them in about sixty controls.
//
//   auto columns = ShownColumns::of(rs);           // once per walk
//   auto values = columns ? columns->values(rs) : std::nullopt;
//   if (!values) { RecordToMask(); values = CopyToDatabase::MaskeInDatenMulti(); }
class ShownColumns {
public:
    // Prepared for the rows of rs; nothing when rs lacks one of the columns (the mask then
    // keeps what an earlier entry left in that box, which only the mask itself knows).
    static std::optional<ShownColumns> of(const plat::db::Recordset& rs);

    // The columns of the current row, in the order MaskeInDatenMulti gives them; nothing
    // when a box would shorten a value longer than its column, which only the mask does
    // as the mask does it.
    std::optional<CopyTarget::Values> values(const plat::db::Recordset& rs);

private:
    enum class Kind { Text, Notes, Types };
    struct Column {
        QString name;
        int ordinal = -1;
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
