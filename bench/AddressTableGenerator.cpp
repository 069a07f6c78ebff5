/*
 * Fills a new SQLite database with made-up address rows, and writes a settings file for the start
 * order. The row generator takes its columns from the schema, builds one INSERT with a placeholder
 * per column and runs it once per row in one transaction, choosing each value by column name. One
 * random generator with a fixed seed feeds all the choices, so adding, removing or moving a draw
 * changes the values that follow it.
 */
#include "AddressTableGenerator.h"

#include "platform/db/CriteriaParser.h"
#include "platform/db/Database.h"
#include "platform/system/SeqFileWriter.h"

#include <QDir>
#include <QStringList>
#include <random>
#include <sqlite3.h>

namespace bench {

namespace {

// Umlauts, ß, a leading Ä or Ü and a lower-case "von" give sorting and case conversion something
// to work on. The entries are read as UTF-8 when a QString is made from them.
const char* const kSurnames[] = {
    "Müller",         "Schmidt",  "Schneider", "Fischer",    "Weber",     "Meyer",      "Wagner",
    "Becker",         "Schulz",   "Hoffmann",  "Schäfer",    "Koch",      "Bauer",      "Richter",
    "Klein",          "Wolf",     "Schröder",  "Neumann",    "Schwarz",   "Zimmermann", "Braun",
    "Krüger",         "Hofmann",  "Hartmann",  "Lange",      "Schmitt",   "Werner",     "Schmitz",
    "Krause",         "Meier",    "Lehmann",   "Schmid",     "Schulze",   "Maier",      "Köhler",
    "Herrmann",       "König",    "Walter",    "Mayer",      "Huber",     "Kaiser",     "Fuchs",
    "Peters",         "Lang",     "Scholz",    "Möller",     "Weiß",      "Jung",       "Hahn",
    "Schubert",       "Vogel",    "Friedrich", "Keller",     "Günther",   "Frank",      "Berger",
    "Winkler",        "Roth",     "Beck",      "Lorenz",     "Baumann",   "Franke",     "Albrecht",
    "Schuster",       "Simon",    "Ludwig",    "Böhm",       "Winter",    "Kraus",      "Martin",
    "Schumacher",     "Krämer",   "Vogt",      "Stein",      "Jäger",     "Otto",       "Sommer",
    "Groß",           "Seidel",   "Heinrich",  "Brandt",     "Haas",      "Schreiber",  "Graf",
    "Schulte",        "Dietrich", "Ziegler",   "Kuhn",       "Kühn",      "Pohl",       "Engel",
    "Horn",           "Busch",    "Bergmann",  "Thomas",     "Voigt",     "Sauer",      "Arnold",
    "Wolff",          "Pfeiffer", "Obermeier", "Steinmeier", "Ostermann", "Ährenfeld",  "Übel",
    "von Strachwitz", "Dörfler",  "Brückner"};
const char* const kFirstNames[] = {
    "Hans",   "Peter",    "Klaus",  "Wolfgang", "Jürgen",      "Michael",   "Thomas", "Andreas",
    "Stefan", "Frank",    "Ursula", "Monika",   "Petra",       "Sabine",    "Renate", "Helga",
    "Karin",  "Brigitte", "Ingrid", "Gisela",   "Lukas",       "Leon",      "Jonas",  "Finn",
    "Paul",   "Emma",     "Mia",    "Hannah",   "Sophie",      "Lea",       "Jörg",   "Björn",
    "Günter", "Käthe",    "Änne",   "Özlem",    "Marie-Luise", "Karl-Heinz"};
// The postal code is text so that a leading zero survives, as in 04109.
struct City {
    const char* name;
    const char* plz;
    const char* state;
};
const City kCities[] = {{"Berlin", "10115", "Berlin"},
                        {"Hamburg", "20095", "Hamburg"},
                        {"München", "80331", "Bayern"},
                        {"Köln", "50667", "Nordrhein-Westfalen"},
                        {"Frankfurt am Main", "60311", "Hessen"},
                        {"Stuttgart", "70173", "Baden-Württemberg"},
                        {"Düsseldorf", "40213", "Nordrhein-Westfalen"},
                        {"Leipzig", "04109", "Sachsen"},
                        {"Dortmund", "44135", "Nordrhein-Westfalen"},
                        {"Essen", "45127", "Nordrhein-Westfalen"},
                        {"Bremen", "28195", "Bremen"},
                        {"Dresden", "01067", "Sachsen"},
                        {"Hannover", "30159", "Niedersachsen"},
                        {"Nürnberg", "90402", "Bayern"},
                        {"Göttingen", "37073", "Niedersachsen"},
                        {"Würzburg", "97070", "Bayern"}};
const char* const kStreets[] = {"Hauptstraße",  "Schulstraße", "Gartenstraße", "Bahnhofstraße",
                                "Dorfstraße",   "Bergstraße",  "Birkenweg",    "Lindenstraße",
                                "Kirchstraße",  "Waldstraße",  "Ringstraße",   "Schillerstraße",
                                "Goethestraße", "Am Mühlbach", "Königsallee"};
const char* const kFirms[] = {"",
                              "",
                              "",
                              "Müller & Söhne GmbH",
                              "Bäckerei Schäfer",
                              "Autohaus König KG",
                              "Ingenieurbüro Weiß",
                              "Stadtwerke",
                              "Praxis Dr. Hahn",
                              "Elektro Krüger OHG"};

// N comes from the array itself, so a list can grow without a count to maintain. The draw wraps
// around the length: 17 on the 15 streets gives index 2, "Gartenstraße". A changed length
// therefore also changes which entries the same seed picks.
template <size_t N> const char* pick(const char* const (&a)[N], std::mt19937& rng) {
    return a[rng() % N];
}

} // namespace

// With rows at zero or below the loop is skipped, and the result is a valid database with an empty
// table.
bool generateAddressTable(const QString& path, int rows) {
    auto db = plat::db::Database::createFromSchema(path, "AddressRecord");
    if (!db)
        return false;
    auto def = db->tableDef("Adressenstamm");
    if (!def)
        return false;
    // Every column but the running number, which the database assigns.
    QStringList cols, marks;
    // Position in the INSERT and position in the schema differ once a column is skipped. If field
    // 0 is the running number, ordinals starts with 1, and that field is bound to the first
    // placeholder.
    QList<int> ordinals;
    for (int i = 0; i < def->fields.size(); ++i) {
        if (def->fields[i].type == plat::db::FieldType::AutoNumber)
            continue;
        cols << plat::db::CriteriaParser::quoteIdentifier(def->fields[i].name);
        marks << "?";
        ordinals << i;
    }
    sqlite3* h = db->rawHandle();
    // Without an explicit transaction SQLite would commit after each INSERT, which is very slow
    // for many thousands of rows.
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    // Both texts go into one arg call, which replaces them in a single pass, so a percent sign in
    // a column name is not taken for a place marker. Three columns give VALUES (?,?,?).
    const QByteArray sql = QString("INSERT INTO \"Adressenstamm\" (%1) VALUES (%2)")
                               .arg(cols.join(','), marks.join(','))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        return false;
    // Kept in the order of the placeholders: names[k] belongs to parameter k + 1.
    QStringList names;
    for (int o : ordinals)
        names << def->fields[o].name;
    // The C++ standard fixes the sequence of mt19937 for a given seed. Ranges are cut with a plain
    // remainder because the results of the standard distributions may differ between libraries.
    std::mt19937 rng(4711);
    for (int r = 0; r < rows; ++r) {
        // City, postal code and state come from one drawn entry, so they agree within a row.
        const City& city = kCities[rng() % std::size(kCities)];
        // Drawn before the columns are walked because the surname serves two of them, the name and
        // the key.
        const QString surname = QString::fromUtf8(pick(kSurnames, rng));
        const QString first = QString::fromUtf8(pick(kFirstNames, rng));
        for (int k = 0; k < ordinals.size(); ++k) {
            const QString& name = names[k];
            // Stays empty for a column that no branch below names. Days run only to 28, so each
            // date is valid in any month: draws of 30, 14 and 85 make the birthday 03.03.1935.
            QString v;
            // About one surname in fifty is stored in lower case. The key is built from the
            // unchanged surname: Müller in row 1234 gives MÜL234, and its number starts again at 0
            // after 999.
            if (name == u"Nachname")
                v = (rng() % 50 == 0) ? surname.toLower() : surname;
            else if (name == u"Vorname")
                v = first;
            else if (name == u"Schluessel")
                v = surname.left(3).toUpper() + QString::number(r % 1000);
            else if (name == u"Firma")
                v = QString::fromUtf8(pick(kFirms, rng));
            else if (name == u"Strasse")
                v = QString::fromUtf8(pick(kStreets, rng)) + " " + QString::number(1 + rng() % 180);
            else if (name == u"PLZ")
                v = city.plz;
            else if (name == u"Stadt")
                v = QString::fromUtf8(city.name);
            else if (name == u"Staat")
                v = QString::fromUtf8(city.state);
            else if (name == u"Land")
                v = "Deutschland";
            else if (name == u"Landescod")
                v = "D";
            else if (name == u"Geburtstag")
                v = QString("%1.%2.%3")
                        .arg(1 + rng() % 28, 2, 10, QChar('0'))
                        .arg(1 + rng() % 12, 2, 10, QChar('0'))
                        .arg(1930 + rng() % 80);
            else if (name == u"Telefon" || name == u"Telefax" || name == u"Celphone")
                v = QString("0%1 %2").arg(30 + rng() % 900).arg(100000 + rng() % 900000);
            else if (name == u"Typ") {
                // Seven independent digits, each 1 with a chance of one in four: draws of 4, 7 and
                // 8 append 1, 0 and 1.
                for (int t = 0; t < 7; ++t)
                    v += (rng() % 4 == 0) ? '1' : '0';
            } else if (name == u"Datum" || name == u"recdate")
                v = QString("%1.%2.20%3")
                        .arg(1 + rng() % 28, 2, 10, QChar('0'))
                        .arg(1 + rng() % 12, 2, 10, QChar('0'))
                        .arg(rng() % 25, 2, 10, QChar('0'));
            else if (name == u"Zeit" || name == u"rectime")
                v = QString("%1:%2:%3")
                        .arg(rng() % 24, 2, 10, QChar('0'))
                        .arg(rng() % 60, 2, 10, QChar('0'))
                        .arg(rng() % 60, 2, 10, QChar('0'));
            else if (name == u"Bemerkung")
                v = (rng() % 5 == 0)
                        ? "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Rückruf erbeten\\par}"
                        : "";
            else if (name == u"Texto")
                v = QString::number(rng() % 1000);
            const QByteArray u = v.toUtf8();
            // SQLite counts parameters from 1 and takes the length in bytes, not characters:
            // "Müller" has 6 characters but 7 bytes. SQLITE_TRANSIENT makes it copy the text,
            // which is needed because u is gone before the statement runs.
            sqlite3_bind_text(st, k + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
        // A successful INSERT returns no rows, so it ends with SQLITE_DONE; any other result ends
        // the generation.
        if (sqlite3_step(st) != SQLITE_DONE)
            return false;
        // A statement that has run must be reset before new values can be bound. The old bindings
        // survive the reset, but the next row overwrites all of them.
        sqlite3_reset(st);
    }
    // The statement belongs to the database's own connection, so it is finalized before the close.
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    db->close();
    return true;
}

bool writeNameOrderSettings(const QString& workDir) {
    // Item 65 of the settings file holds the start's order: 5 is by name.
    plat::sys::SeqFileWriter out(QDir(workDir).filePath("velmora.cfg"));
    // Items are known by their position alone, so the empty ones must be written too: 64 of them
    // come before the sort order and 131 after it.
    for (int i = 1; i <= 196; ++i)
        out.writeText(i == 65 ? QStringLiteral("5") : QString());
    return out.commit();
}

} // namespace bench
