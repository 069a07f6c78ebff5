#include "platform/db/TextIndexCheck.h"

#include "platform/db/Connection.h"
#include "platform/db/CriteriaParser.h"
#include "platform/db/OwnStatement.h"
#include "platform/db/TextIndex.h"

#include <QElapsedTimer>
#include <algorithm>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace plat::db {

namespace {

// The function that lists where a query's words stand in a row: (column, place) pairs.
const char* const kPlaces = "textindex_places";

// The rows a small slice takes at most; grown or shrunk to fill about a quarter of a stretch each.
constexpr int kMostSliceRows = 20000;

// What a large slice collects at most, about: its rows' words and their places.
constexpr size_t kSliceBytes = size_t(32) << 20;

void places(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* ctx, int, sqlite3_value**) {
    int count = 0;
    if (const int rc = api->xInstCount(fts, &count); rc != SQLITE_OK) {
        sqlite3_result_error_code(ctx, rc);
        return;
    }
    std::vector<int> out;
    out.reserve(size_t(count) * 2);
    for (int i = 0; i < count; ++i) {
        int phrase = 0, column = 0, offset = 0;
        if (const int rc = api->xInst(fts, i, &phrase, &column, &offset); rc != SQLITE_OK) {
            sqlite3_result_error_code(ctx, rc);
            return;
        }
        out.push_back(column);
        out.push_back(offset);
    }
    sqlite3_result_blob(ctx, out.data(), int(out.size() * sizeof(int)), SQLITE_TRANSIENT);
}

// Where a word stands: (row, column, place). The table's rows are read in the order of their
// ids, and the index gives a word's rows in that order too, each row's places by column and
// place: the two lists of a word compare as they come.
using WordAt = std::tuple<sqlite3_int64, int, int>;

// The index's own tokenizer, as the index was made with it.
struct Tokenizer {
    fts5_tokenizer methods{};
    Fts5Tokenizer* made = nullptr;
    ~Tokenizer() {
        if (made)
            methods.xDelete(made);
    }
    bool make(sqlite3* db) {
        fts5_api* api = TextIndex::fts5(db);
        void* user = nullptr;
        return api && api->xFindTokenizer(api, "trigram", &user, &methods) == SQLITE_OK &&
               methods.xCreate(user, nullptr, 0, &made) == SQLITE_OK;
    }
};

// What one slice of rows gives: its words by number, and each word's places.
struct Slice {
    std::unordered_map<std::string, int> words;
    std::vector<std::string> byNumber;
    std::vector<std::vector<WordAt>> placesOf;
    sqlite3_int64 row = 0;
    int column = 0;
    int place = 0;
    size_t bytes = 0; // held, about
    std::vector<WordAt>& of(const char* text, int size) {
        const auto [it, added] = words.try_emplace(std::string(text, size_t(size)), int(byNumber.size()));
        if (added) {
            byNumber.push_back(it->first);
            placesOf.emplace_back();
            bytes += 2 * (size_t(size) + 64);
        }
        bytes += sizeof(WordAt);
        return placesOf[size_t(it->second)];
    }
};

int tokenFound(void* ctx, int flags, const char* token, int bytes, int, int) {
    auto* slice = static_cast<Slice*>(ctx);
    // As the index counts places: a word standing at the same place as the one before counts once.
    if ((flags & FTS5_TOKEN_COLOCATED) == 0 || slice->place == 0)
        ++slice->place;
    slice->of(token, bytes).emplace_back(slice->row, slice->column, slice->place - 1);
    return SQLITE_OK;
}

QString matchOf(const std::string& word) {
    return TextIndex::matchPhrase(QString::fromUtf8(word.data(), qsizetype(word.size())));
}

// Whether the index holds word number `word` of slice, for the rows (from, last], where the slice's
// rows have it; nullopt when the index could not be read (the engine's error on the connection).
std::optional<bool> holds(sqlite3_stmt* probe, const Slice& slice, size_t word, sqlite3_int64 from,
                          sqlite3_int64 last) {
    const std::vector<WordAt>& wanted = slice.placesOf[word];
    const QByteArray match = matchOf(slice.byNumber[word]).toUtf8();
    sqlite3_bind_text(probe, 1, match.constData(), int(match.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(probe, 2, from);
    sqlite3_bind_int64(probe, 3, last);
    size_t next = 0;
    bool same = true;
    int rc = SQLITE_DONE;
    while (same && (rc = sqlite3_step(probe)) == SQLITE_ROW) {
        const sqlite3_int64 row = sqlite3_column_int64(probe, 0);
        const auto* at = static_cast<const int*>(sqlite3_column_blob(probe, 1));
        const int n = sqlite3_column_bytes(probe, 1) / int(sizeof(int));
        for (int i = 0; same && i + 1 < n; i += 2)
            same = next < wanted.size() && wanted[next++] == WordAt(row, at[i], at[i + 1]);
    }
    if (same && rc != SQLITE_DONE)
        return std::nullopt; // reset by the caller, after reading the error
    sqlite3_reset(probe);
    return same && next == wanted.size();
}

} // namespace

// A large slice whose words are looked up over several stretches.
struct TextIndexCheck::Pending {
    Slice slice;
    QStringList columns;    // the index's, as the rows were read
    sqlite3_int64 from = 0; // the rows (from, last]
    sqlite3_int64 last = 0;
    bool atEnd = false;                 // the table's last row among them
    size_t nextWord = 0;                // the words before it were found as the rows give them
    const Connection* readOn = nullptr; // the connection and the file's version the rows were read at
    qint64 version = -1;
};

void TextIndexCheck::Place::reopened() {
    if (pending)
        pending->readOn = nullptr;
}

bool TextIndexCheck::isOwn(const QString& index, const QString& createSql) {
    // Made by TextIndex: its words from its table's columns, by the trigram tokenizer alone.
    const QString table = TextIndex::tableOfIndex(index);
    return !table.isEmpty() && createSql.contains(QStringLiteral("USING fts5("), Qt::CaseInsensitive) &&
           createSql.contains(QStringLiteral("content_rowid='rowid', tokenize='trigram')"));
}

Result<TextIndexCheck::Found> TextIndexCheck::stretch(Connection& c, const QString& index, Place& place,
                                                      int stretchMs) {
    sqlite3* db = c.handle();
    const auto failed = [&c] { return c.lastError(QStringLiteral("Fehler beim Prüfen des Suchindex")); };
    const QString table = TextIndex::tableOfIndex(index);
    const QStringList columns = TextIndex::indexedColumns(db, table);
    if (columns.isEmpty()) {
        // No complete index (dropped or being built meanwhile): nothing to compare.
        place.done = true;
        place.pending.reset();
        return Found::Matches;
    }
    Tokenizer tokenizer;
    if (!tokenizer.make(db))
        return failed();
    OwnStatement probe;
    const QString indexName = CriteriaParser::quoteIdentifier(index);
    const QString inIndex =
        QStringLiteral("SELECT rowid, %1(%2) FROM %2 WHERE %2 MATCH ?1 AND rowid > ?2 AND "
                       "rowid <= ?3")
            .arg(QLatin1StringView(kPlaces), indexName);
    if (!probe.prepare(db, inIndex)) {
        fts5_api* api = TextIndex::fts5(db);
        if (!api || api->xCreateFunction(api, kPlaces, nullptr, places, nullptr) != SQLITE_OK ||
            !probe.prepare(db, inIndex))
            return failed();
    }
    QStringList read;
    for (const QString& col : columns)
        read << CriteriaParser::quoteIdentifier(col);
    OwnStatement rows;
    if (!rows.prepare(db, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > ?1 AND rowid <= ?3 "
                                         "ORDER BY rowid LIMIT ?2")
                              .arg(read.join(u','), CriteriaParser::quoteIdentifier(table))))
        return failed();
    const auto lookUpFailed = [&] {
        const Status status = failed();
        sqlite3_reset(probe.st);
        return status;
    };

    QElapsedTimer clock;
    clock.start();
    // Reads the rows (place.after, until], at most `most` of them, into slice, until it holds
    // about `bytes` or the stretch is over; count and last say what was read, whole whether the
    // read went to its end.
    int count = 0;
    sqlite3_int64 last = 0;
    bool whole = false;
    const auto readSlice = [&](Slice& slice, sqlite3_int64 until, int most, size_t bytes) -> Status {
        sqlite3_bind_int64(rows.st, 1, place.after);
        sqlite3_bind_int(rows.st, 2, most);
        sqlite3_bind_int64(rows.st, 3, until);
        count = 0;
        last = place.after;
        whole = false;
        int rc;
        while ((rc = sqlite3_step(rows.st)) == SQLITE_ROW) {
            slice.row = last = sqlite3_column_int64(rows.st, 0);
            ++count;
            for (int i = 0; i < columns.size(); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.st, i + 1));
                if (!text)
                    continue;
                slice.column = i;
                slice.place = 0;
                const int tokenized =
                    tokenizer.methods.xTokenize(tokenizer.made, &slice, FTS5_TOKENIZE_DOCUMENT, text,
                                                sqlite3_column_bytes(rows.st, i + 1), tokenFound);
                if (tokenized != SQLITE_OK) {
                    sqlite3_reset(rows.st);
                    return Status(ErrorCode::SqlError, QString::fromUtf8(sqlite3_errstr(tokenized)));
                }
            }
            if (slice.bytes >= bytes || clock.elapsed() >= stretchMs)
                break;
        }
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            const Status status = failed();
            sqlite3_reset(rows.st);
            return status;
        }
        whole = rc == SQLITE_DONE;
        sqlite3_reset(rows.st);
        return {};
    };

    int& sliceRows = place.sliceRows;
    while (clock.elapsed() < stretchMs) {
        if (place.pending && place.pending->columns != columns)
            place.pending.reset(); // the index was made anew meanwhile: read its rows again
        if (place.pending) {
            // The words of the large slice, on from where the last stretch stopped.
            Pending& p = *place.pending;
            bool differs = false;
            while (p.nextWord < p.slice.byNumber.size() && clock.elapsed() < stretchMs) {
                const std::optional<bool> same = holds(probe.st, p.slice, p.nextWord, p.from, p.last);
                if (!same)
                    return lookUpFailed();
                if (!*same) {
                    differs = true;
                    break;
                }
                ++p.nextWord;
            }
            if (differs) {
                if (p.readOn == &c && c.dataVersion() == p.version)
                    return Found::Differs;
                // The rows may have been saved since they were read: those rows again, each
                // small slice read and looked up as one snapshot.
                place.smallUntil = p.last;
                place.pending.reset();
                continue;
            }
            if (p.nextWord < p.slice.byNumber.size())
                return Found::Matches; // the stretch is over
            place.after = p.last;
            place.done = p.atEnd;
            place.pending.reset();
            if (place.done)
                return Found::Matches;
            continue;
        }
        if (place.after < place.smallUntil) {
            // A small slice, read and looked up within this stretch.
            const qint64 sliceStart = clock.elapsed();
            Slice slice;
            if (Status st = readSlice(slice, place.smallUntil, sliceRows, kSliceBytes); !st)
                return st;
            for (size_t word = 0; word < slice.byNumber.size(); ++word) {
                const std::optional<bool> same = holds(probe.st, slice, word, place.after, last);
                if (!same)
                    return lookUpFailed();
                if (!*same)
                    return Found::Differs;
            }
            // Fewer rows than asked for: none are left up to where the small slices go.
            place.after = whole && count < sliceRows ? place.smallUntil : last;
            // About four slices a stretch: few enough that each word is looked up once for many
            // rows, and a stop loses little.
            const qint64 took = std::max<qint64>(clock.elapsed() - sliceStart, 1);
            const qint64 wanted = std::clamp<qint64>(qint64(sliceRows) * stretchMs / 4 / took, sliceRows / 4,
                                                     qint64(sliceRows) * 4);
            sliceRows = int(std::clamp<qint64>(wanted, 16, kMostSliceRows));
            continue;
        }
        // A large slice's rows, read in what is left of this stretch (most of it: a slice begun
        // late would be small); their words are looked up from the next stretch on.
        if (clock.elapsed() > stretchMs / 4)
            return Found::Matches;
        auto p = std::make_shared<Pending>();
        p->columns = columns;
        p->from = place.after;
        p->readOn = &c;
        p->version = c.dataVersion();
        if (Status st = readSlice(p->slice, std::numeric_limits<qint64>::max(),
                                  std::numeric_limits<int>::max(), kSliceBytes);
            !st)
            return st;
        if (count == 0) {
            place.done = true;
            return Found::Matches;
        }
        p->last = last;
        p->atEnd = whole;
        place.pending = std::move(p);
        return Found::Matches;
    }
    return Found::Matches;
}

} // namespace plat::db
