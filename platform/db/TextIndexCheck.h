#pragma once

#include "platform/db/Status.h"

#include <QString>
#include <QStringList>
#include <limits>
#include <memory>

namespace plat::db {

class Connection;

// The program's own text index (TextIndex) checked against the table it is made from: the
// words each row gives, made as the index makes them, against what the index holds for that
// row. A check of the index's own structure never sees an index that lost or changed some of
// its words while staying well-formed, and searches then miss entries the table holds.
//
// The check goes inside the caller's read transaction and ends a stretch after about stretchMs,
// so that the caller's read lock is held no longer than a save holds the file; the next
// stretch, in a transaction of its own, goes on where it was. A large slice of rows (some MB of
// their words) is read in one stretch and its words looked up in the index over as many
// stretches as they need, so that each word is looked up once for thousands of rows. A word
// found as the rows gave it stands, whatever was saved meanwhile (a row saved since was indexed
// anew by its save); a word found otherwise tells a difference only while the file is as it
// was when the rows were read. After a change, that slice is checked again in small slices,
// each read and looked up within one stretch, as one snapshot.
class TextIndexCheck {
public:
    // How long one stretch reads at most, about.
    static constexpr int kStretchMs = 200;

    struct Pending;

    // Where the check of one index stands.
    struct Place {
        qint64 after = std::numeric_limits<qint64>::min(); // the rows up to this row id were checked
        bool done = false;                                 // every row was checked
        int sliceRows = 64; // rows a small slice takes, as the last slices fitted in their time
        // The rows up to this row id go in small slices: a large slice that differed after a change.
        qint64 smallUntil = std::numeric_limits<qint64>::min();
        std::shared_ptr<Pending> pending; // the large slice whose words are being looked up

        // The check goes on through another connection: what it reads is no longer known to be
        // the file the pending slice was read from.
        void reopened();
    };

    enum class Found {
        Matches, // the rows checked so far are in the index as in the table
        Differs, // a row's words in the index are not those of the table
    };

    // Whether an index table is one the program makes and keeps (its table, its words): one it
    // may check so and make anew. createSql is the table's statement in the file.
    static bool isOwn(const QString& index, const QString& createSql);

    // One stretch of the check of index, from place on; place moves past every slice found to
    // match. A failed read (the index unreadable, a stop, another program's lock) comes back
    // as the engine's error on the connection.
    static Result<Found> stretch(Connection& c, const QString& index, Place& place,
                                 int stretchMs = kStretchMs);
};

} // namespace plat::db
