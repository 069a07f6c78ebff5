#pragma once

#include "platform/db/LockBudget.h"
#include "platform/db/Status.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace plat::db {

class BesideStop;

// Recordset::findAll on a connection of its own: made from a set (Recordset::placeSearch)
// on the set's thread, it can run on any thread once, so a search that reads every row of
// a large file reads beside the window. It finds the places the set's keys had when it was
// made; rows added since are not in them, rows deleted since are not found. It reads the
// file in stretches of rows, each in a read of its own: the program's own writes wait for
// one stretch at most.
class PlaceSearch {
public:
    PlaceSearch() = default;

    // The places, ascending. A stop set meanwhile ends it at once, waits and reads alike
    // (Cancelled). wait: whose time a wait for another program's lock takes. A search that
    // cannot read the file says why (another program holds it: InUse).
    Result<std::vector<int>> run(LockWait wait, BesideStop* stop = nullptr) const;
    // How many rows the set had when the search was made.
    int rows() const { return int(keys_.size()); }

private:
    friend class Recordset;
    QString path_;
    QString source_; // the table
    QString where_;  // the criterion as SQLite
    QVariantList params_;
    std::vector<qint64> keys_; // the set's keys in its order
};

} // namespace plat::db
