#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace plat::db {

// Column types numbered as the old engine numbered them; the import window chooses its
// controls and widths by these numbers.
enum class ForeignType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Binary = 9,
    Text = 10,
    LongBinary = 11,
    Memo = 12,
};

struct ForeignColumn {
    QString name;
    ForeignType type = ForeignType::Text;
    int size = 0; // characters of a text column, bytes of the others
};

// One table read whole: a row holds one value per column, a null QVariant for Null.
struct ForeignTableData {
    QString name;
    std::vector<ForeignColumn> columns;
    std::vector<QVariantList> rows;
};

} // namespace plat::db
