#include "platform/db/TextIndexCheck.h"

#include "platform/db/Connection.h"
#include "platform/db/CriteriaParser.h"
#include "platform/db/TextIndex.h"

#include <QElapsedTimer>
#include <algorithm>
#include <sqlite3.h>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace plat::db {

namespace {

// The function that lists where a query's words stand in a row: (column, place) pairs.
const char* const kPlaces = "textindex_places";

// The rows a slice takes at most; grown or shrunk to fill about a quarter of a stretch each.
constexpr int kMostSliceRows = 20000;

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

struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(st); }
    bool prepare(sqlite3* db, const QString& sql) {
        const QByteArray u = sql.toUtf8();
        return sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr) == SQLITE_OK;
    }
};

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
    std::vector<WordAt>& of(const char* text, int bytes) {
        const auto [it, added] = words.try_emplace(std::string(text, size_t(bytes)), int(byNumber.size()));
        if (added) {
            byNumber.push_back(it->first);
            placesOf.emplace_back();
        }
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

} // namespace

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
        return Found::Matches;
    }
    Tokenizer tokenizer;
    if (!tokenizer.make(db))
        return failed();
    Statement probe;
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
    Statement rows;
    if (!rows.prepare(db, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > ?1 ORDER BY rowid LIMIT ?2")
                              .arg(read.join(u','), CriteriaParser::quoteIdentifier(table))))
        return failed();

    QElapsedTimer clock;
    clock.start();
    int& sliceRows = place.sliceRows;
    while (clock.elapsed() < stretchMs) {
        const qint64 sliceStart = clock.elapsed();
        Slice slice;
        sqlite3_bind_int64(rows.st, 1, place.after);
        sqlite3_bind_int(rows.st, 2, sliceRows);
        int rc;
        sqlite3_int64 last = place.after;
        int count = 0;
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
        }
        if (rc != SQLITE_DONE) {
            const Status read = failed();
            sqlite3_reset(rows.st);
            return read;
        }
        sqlite3_reset(rows.st);
        if (count == 0) {
            place.done = true;
            return Found::Matches;
        }
        // What the index holds for these rows, word by word, against what the rows give.
        sqlite3_bind_int64(probe.st, 2, place.after);
        sqlite3_bind_int64(probe.st, 3, last);
        for (size_t word = 0; word < slice.byNumber.size(); ++word) {
            const std::vector<WordAt>& wanted = slice.placesOf[word];
            const QByteArray match = matchOf(slice.byNumber[word]).toUtf8();
            sqlite3_bind_text(probe.st, 1, match.constData(), int(match.size()), SQLITE_TRANSIENT);
            size_t next = 0;
            bool same = true;
            while (same && (rc = sqlite3_step(probe.st)) == SQLITE_ROW) {
                const sqlite3_int64 row = sqlite3_column_int64(probe.st, 0);
                const auto* at = static_cast<const int*>(sqlite3_column_blob(probe.st, 1));
                const int n = sqlite3_column_bytes(probe.st, 1) / int(sizeof(int));
                for (int i = 0; same && i + 1 < n; i += 2)
                    same = next < wanted.size() && wanted[next++] == WordAt(row, at[i], at[i + 1]);
            }
            if (same && rc != SQLITE_DONE) {
                const Status read = failed();
                sqlite3_reset(probe.st);
                return read;
            }
            sqlite3_reset(probe.st);
            if (!same || next != wanted.size())
                return Found::Differs;
        }
        place.after = last;
        if (count < sliceRows) {
            place.done = true;
            return Found::Matches;
        }
        // About four slices a stretch: few enough that each word is looked up once for many rows, and
        // a stop loses little.
        const qint64 took = std::max<qint64>(clock.elapsed() - sliceStart, 1);
        const qint64 wanted = std::clamp<qint64>(qint64(sliceRows) * stretchMs / 4 / took, sliceRows / 4,
                                                 qint64(sliceRows) * 4);
        sliceRows = int(std::clamp<qint64>(wanted, 16, kMostSliceRows));
    }
    return Found::Matches;
}

} // namespace plat::db
