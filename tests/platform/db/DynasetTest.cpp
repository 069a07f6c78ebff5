/*
 * Tests recordsets over real files: how a position moves, how rows are added, changed and deleted,
 * and what happens when another connection or thread works on the same file. An editable set holds
 * a list of its rows and reads their values from the file, so a change made elsewhere shows in the
 * values, while the list takes up new rows of others after requery. A snapshot keeps both as they
 * were. Bookmarks name a row and so carry a position across these changes, and failures come back
 * as codes with the position left where it was.
 */
#include "DbFixture.h"
#include "platform/system/Clock.h"
#include "platform/system/UserAction.h"
#include "tests/support/CommitAtLockWait.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/OtherProgram.h"

#include <QFile>
#include <functional>
#include <sqlite3.h>
#include <thread>

using namespace plat::db;
using suite::test::DbFixture;

namespace {

class Dynaset : public DbFixture {
protected:
    // A sort takes effect in the set opened from rs, not in rs itself, so the second set is the
    // one returned.
    Recordset open(Database& db, const QString& sort = {}) {
        auto rs = db.openRecordset("Adressenstamm");
        EXPECT_TRUE(rs) << rs.message().toStdString();
        if (sort.isEmpty())
            return rs.value();
        rs->setSort(sort);
        auto sorted = rs->openRecordset();
        EXPECT_TRUE(sorted) << sorted.message().toStdString();
        return sorted.value();
    }
};

TEST_F(Dynaset, AddedRowAppearsAtTheEndUntilRebuiltAndGivesItsNumber) {
    Recordset rs = open(address, "[Nachname]");
    ASSERT_EQ(rs.recordCount(), 8);
    // Stands on the second row, so that a jump to either end during the add would show in the
    // bookmark.
    rs.moveFirst();
    rs.moveNext();
    const QString before = rs.bookmark();

    ASSERT_TRUE(rs.addNew());
    EXPECT_EQ(rs.editMode(), EditMode::Add);
    // The running number is given when the row is stored; until then the new row has none.
    EXPECT_TRUE(rs.value("Laufendenummer").isNull());
    ASSERT_TRUE(rs.setValue("Nachname", "Aal"));
    ASSERT_TRUE(rs.setValue("Typ", "0000001"));
    ASSERT_TRUE(rs.update());
    EXPECT_EQ(rs.editMode(), EditMode::None);

    // Back on the row that was current, the new row at the end of the set.
    EXPECT_EQ(rs.bookmark(), before);
    EXPECT_EQ(rs.recordCount(), 9);
    ASSERT_TRUE(rs.moveLast());
    EXPECT_EQ(rs.value("Nachname").toString(), "Aal");
    // One more than 1234, the highest number the fixture inserted.
    EXPECT_EQ(rs.value("Laufendenummer").toInt(), 1235);
    // lastModified is a bookmark of the row just stored, so a caller can go to it without knowing
    // its number or its place.
    ASSERT_TRUE(rs.setBookmark(rs.lastModified()));
    EXPECT_EQ(rs.value("Laufendenummer").toInt(), 1235);

    // Rebuilt, the set puts it in its sorted place (after the Null and the blanks).
    ASSERT_TRUE(rs.requery());
    EXPECT_EQ(walk(rs, "Laufendenummer").mid(0, 3), (QList<int>{130, 123, 1235}));
}

// The search of a set's places made to run on another thread finds what findAll finds, in
// a sorted set and a filtered one; a row deleted since is not found, a row added since is
// not in the places it searched; a criterion it cannot read is refused where it is made.
TEST_F(Dynaset, APlaceSearchOnAnotherThreadFindsWhatFindAllFinds) {
    const struct {
        // The three cases cover a rising sort, a falling sort with a filter, and the plain table
        // order.
        const char* sort;
        const char* filter;
        const char* criteria;
    } cases[] = {
        {"[Nachname]", "", "[Typ] like '??????1'"},
        {"[Nachname] DESC", "[Laufendenummer] > 100", "[Stadt] like 'B*'"},
        {"", "", "[Nachname] Is Null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criteria);
        auto table = address.openRecordset("Adressenstamm");
        ASSERT_TRUE(table);
        table->setSort(QString::fromLatin1(c.sort));
        table->setFilter(QString::fromLatin1(c.filter));
        auto rs = table->openRecordset();
        ASSERT_TRUE(rs);
        // The result is a list of places in the set, not of running numbers, so it can be compared
        // directly with what the search returns.
        auto expected = rs->findAll(QString::fromLatin1(c.criteria));
        ASSERT_TRUE(expected);
        auto search = rs->placeSearch(QString::fromLatin1(c.criteria));
        ASSERT_TRUE(search) << search.message().toStdString();
        EXPECT_EQ(search->rows(), rs->recordCount());
        Result<std::vector<int>> found = std::vector<int>();
        // The thread is joined before found is read, so the two threads do not touch it at the
        // same time.
        std::thread([&] { found = search->run(LockWait::Beside); }).join();
        ASSERT_TRUE(found) << found.message().toStdString();
        EXPECT_EQ(*found, *expected);
    }

    Recordset rs = open(address, "[Nachname]");
    // True for all rows, so the one place missing from the result must be that of the deleted row.
    const QString criteria = QStringLiteral("[Laufendenummer] > 0");
    // Made before the delete and the add: the search keeps to the eight places the set had at this
    // moment.
    auto search = rs.placeSearch(criteria);
    ASSERT_TRUE(search);
    ASSERT_TRUE(rs.moveFirst());
    const int gone = rs.absolutePosition();
    ASSERT_TRUE(rs.deleteRecord());
    ASSERT_TRUE(rs.addNew());
    ASSERT_TRUE(rs.setValue("Nachname", "Neu"));
    ASSERT_TRUE(rs.update());
    auto found = search->run(LockWait::UserAction);
    ASSERT_TRUE(found);
    // Eight places less the deleted one make seven. The row added since would have made it eight
    // again if it were searched.
    EXPECT_EQ(found->size(), size_t(search->rows() - 1));
    // binary_search needs a rising list, and the places come in the order of the set.
    EXPECT_FALSE(std::binary_search(found->begin(), found->end(), gone));

    EXPECT_EQ(rs.placeSearch(QStringLiteral("[Gibtsnicht] = 1")).code(), ErrorCode::FieldNotFound);
}

// Rows added to a sorted set take the places a rebuild gives them (equal keys in the order
// of adding, a Null first) while the position stays on its row: added through the set or a
// clone of it, on one sort key or two, with rows deleted through it meanwhile.
TEST_F(Dynaset, AddedRowsTakeThePlacesARebuildGivesThem) {
    // One way of adding rows to a sorted set. The result of placeAdded is compared with a set
    // opened anew, so no expected order has to be written down.
    struct Case {
        const char* sort;
        bool throughClone;
        bool deleteSome; // the second row added and the set's second row
    };
    const Case cases[] = {
        {"[Nachname]", false, false},
        {"[Nachname] DESC", false, false},
        {"[Nachname], [Vorname] DESC", false, false},
        {"[Nachname]", true, false},
        {"[Nachname]", false, true},
    };
    // Chosen for their ties: Aal comes twice, Müller and müller equal a name already in the table,
    // and one name is Null.
    const QVariantList names[] = {{"Zander", "Zoe"}, {"Aal", "Bea"},     {"Müller", "Anna"},
                                  {QVariant(), "X"}, {"müller", "Hans"}, {"Aal", "Ada"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sort) + (c.throughClone ? " through a clone" : "") +
                     (c.deleteSome ? " with rows deleted" : ""));
        Recordset rs = open(address, c.sort);
        ASSERT_TRUE(rs.moveFirst() && rs.moveNext());
        const QString second = rs.bookmark();
        ASSERT_TRUE(rs.moveNext());
        // The third row is the one the position has to keep. The second is remembered because the
        // last case deletes it.
        const QString stood = rs.bookmark();
        Recordset adding = rs;
        if (c.throughClone) {
            auto clone = rs.clone();
            ASSERT_TRUE(clone);
            adding = *clone;
        }
        QStringList added;
        for (const QVariantList& name : names) {
            ASSERT_TRUE(adding.addNew());
            // A Null name is left unset, as a column that gets no value stays Null in the new row.
            if (!name[0].isNull()) {
                ASSERT_TRUE(adding.setValue("Nachname", name[0]));
            }
            ASSERT_TRUE(adding.setValue("Vorname", name[1]));
            ASSERT_TRUE(adding.setValue("Typ", "0000001"));
            ASSERT_TRUE(adding.update());
            added << adding.lastModified();
        }
        // Deletes the first row named Aal and the second row of the set. Each delete moves the
        // position, so it is put back before the rows are placed.
        if (c.deleteSome) {
            for (const QString& gone : {added[1], second}) {
                ASSERT_TRUE(rs.setBookmark(gone));
                ASSERT_TRUE(rs.deleteRecord());
            }
            ASSERT_TRUE(rs.setBookmark(stood));
        }
        // True means that the rows were placed; false would leave them at the end, for a rebuild
        // to sort.
        const auto placed = rs.placeAdded();
        ASSERT_TRUE(placed && placed.value());
        // Has to be checked before the walk below, which moves rs to its end.
        EXPECT_EQ(rs.bookmark(), stood);
        Recordset rebuilt = open(address, c.sort);
        EXPECT_EQ(walk(rs, "Laufendenummer"), walk(rebuilt, "Laufendenummer"));
        // Takes the added rows out again, whose numbers lie above 1234, so that the next case
        // starts without them.
        address.execute("DELETE FROM Adressenstamm WHERE Laufendenummer > 1234");
    }
}

// Where only a rebuild knows the order, the added rows are left to it: a sort value changed
// through the set, a write of another program before the add or while the add waited for
// the file, a filter (a rebuild drops an added row that does not meet it), an add within a
// transaction (its commit may store other rows too).
TEST_F(Dynaset, AddedRowsAreLeftToARebuildWhereOnlyItKnowsTheOrder) {
    using suite::test::CommitAtLockWait;
    // Takes the same parameters as a case, though it needs just the set, so that the filter case
    // can name it directly as its add.
    const auto addAal = [](Recordset& rs, Database&, CommitAtLockWait&) {
        ASSERT_TRUE(rs.addNew() && rs.setValue("Nachname", "Aal") && rs.setValue("Typ", "0000001") &&
                    rs.update());
    };
    struct Case {
        const char* what;
        // The second and third parameters let a case begin a transaction or have another program
        // write at a chosen moment.
        std::function<void(Recordset&, Database&, CommitAtLockWait&)> add; // a row as the case adds it
        const char* filter = "";
    };
    const Case cases[] = {
        {"a name changed through the set",
         [&](Recordset& rs, Database& db, CommitAtLockWait& other) {
             // The first row by name now holds Zz but keeps its place, so the list is no longer
             // sorted and a place found for Aal by comparing names could be wrong.
             ASSERT_TRUE(rs.moveFirst() && rs.edit() && rs.setValue("Nachname", "Zz") && rs.update());
             addAal(rs, db, other);
         }},
        {"another program's write before the add",
         [&](Recordset& rs, Database& db, CommitAtLockWait& other) {
             suite::test::otherProgram(addressPath,
                                       "UPDATE Adressenstamm SET Nachname = 'A' WHERE Laufendenummer = 123");
             addAal(rs, db, other);
         }},
        {"another program's row committed while the add waits",
         [&](Recordset& rs, Database& db, CommitAtLockWait& other) {
             ASSERT_TRUE(other.write(addressPath, "INSERT INTO Adressenstamm (Nachname) VALUES ('Bär')"));
             addAal(rs, db, other);
             // Makes sure that the other program's row really came in during the wait. Without
             // that the case would only repeat a plain add.
             EXPECT_TRUE(other.committed());
         }},
        {"a filtered set", addAal, "[Stadt] = 'Berlin'"},
        {"an add within a transaction",
         [&](Recordset& rs, Database& db, CommitAtLockWait& other) {
             ASSERT_TRUE(db.beginTransaction());
             addAal(rs, db, other);
             ASSERT_TRUE(db.commitTransaction());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened while another program may commit at its waits.
        CommitAtLockWait other;
        auto db = Database::open(addressPath);
        ASSERT_TRUE(db);
        auto table = db->openRecordset("Adressenstamm");
        ASSERT_TRUE(table);
        // Each case opens a set of its own, so rows left in the file by the cases before are part
        // of its starting order.
        table->setSort("[Nachname]");
        table->setFilter(c.filter);
        auto rs = table->openRecordset();
        ASSERT_TRUE(rs);
        c.add(*rs, *db, other);
        // valueOr(true) lets an error fail the check as well: what is asked for is a good result
        // that says the rows were not placed.
        EXPECT_FALSE(rs->placeAdded().valueOr(true));
        db->close();
    }
}

TEST_F(Dynaset, RowsAddedInTurnKeepExactlyTheColumnsEachSet) {
    // Rows setting the same columns share one statement; a row setting others must not.
    struct Row {
        const char* nachname;
        const char* vorname; // nullptr: not set, stays Null
        const char* stadt;
    };
    // Eins and Zwei set the same columns in a row, Drei sets others, Vier all three, and Fuenf
    // returns to the first set. A value left over from an earlier row would show in a column that
    // should be Null.
    const Row rows[] = {{"Eins", "Anna", nullptr}, {"Zwei", "Bert", nullptr},  {"Drei", nullptr, "Bonn"},
                        {"Vier", "Dora", "Kiel"},  {"Fuenf", "Emil", nullptr}, {"Sechs", nullptr, nullptr}};
    Recordset rs = open(address);
    for (const Row& r : rows) {
        ASSERT_TRUE(rs.addNew());
        ASSERT_TRUE(rs.setValue("Nachname", r.nachname));
        if (r.vorname) {
            ASSERT_TRUE(rs.setValue("Vorname", r.vorname));
        }
        if (r.stadt) {
            ASSERT_TRUE(rs.setValue("Stadt", r.stadt));
        }
        ASSERT_TRUE(rs.update());
    }
    ASSERT_TRUE(rs.requery());
    // requery leaves the set on its first row, so eight rows on, past those of the fixture, stands
    // Eins.
    ASSERT_TRUE(rs.move(8));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nachname);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.value("Nachname").toString(), r.nachname);
        EXPECT_EQ(rs.value("Vorname"), r.vorname ? QVariant(QString(r.vorname)) : QVariant());
        EXPECT_EQ(rs.value("Stadt"), r.stadt ? QVariant(QString(r.stadt)) : QVariant());
        rs.moveNext();
    }
    // Shows that six adds made six rows and no more.
    EXPECT_TRUE(rs.eof());
}

TEST_F(Dynaset, MovesBofEofAndBookmarks) {
    Recordset rs = open(address);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.value("Laufendenummer").toInt(), 12);
    // The step from the first row to the place before it succeeds and sets bof. The next one has
    // nowhere to go and fails.
    EXPECT_EQ(rs.movePrevious().code(), ErrorCode::None);
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.movePrevious().code(), ErrorCode::NoCurrentRecord);
    Status st;
    rs.value("Nachname", &st);
    EXPECT_EQ(st.code(), ErrorCode::NoCurrentRecord);
    // From the place before the first row one step leads to 12, and four more to 130 at position
    // 4, counted from 0.
    ASSERT_TRUE(rs.moveNext());
    ASSERT_TRUE(rs.move(4));
    EXPECT_EQ(rs.value("Laufendenummer").toInt(), 130);
    const QString mark = rs.bookmark();
    ASSERT_TRUE(rs.moveLast());
    EXPECT_TRUE(rs.moveNext());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.moveNext().code(), ErrorCode::NoCurrentRecord);
    // A bookmark leads back from the place after the last row, too.
    ASSERT_TRUE(rs.setBookmark(mark));
    EXPECT_EQ(rs.value("Laufendenummer").toInt(), 130);
    EXPECT_EQ(rs.absolutePosition(), 4);
    // The first bookmark has the form of a row number but names no row of the set, the second is
    // no number. Both give the same code.
    EXPECT_EQ(rs.setBookmark("99999").code(), ErrorCode::InvalidBookmark);
    EXPECT_EQ(rs.setBookmark("kaputt").code(), ErrorCode::InvalidBookmark);
    // Going ten rows back from position 4 runs past the start. That is no error: the set stops
    // before the first row.
    ASSERT_TRUE(rs.move(-10));
    EXPECT_TRUE(rs.bof());

    // An empty set is at both ends at once. A move fails for want of a row, while a find succeeds
    // and reports a miss, so code that searches needs no special case for it.
    auto empty = address.openRecordset("SELECT * FROM Adressenstamm WHERE [Laufendenummer] < 0");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->bof());
    EXPECT_TRUE(empty->eof());
    EXPECT_EQ(empty->recordCount(), 0);
    EXPECT_EQ(empty->moveFirst().code(), ErrorCode::NoCurrentRecord);
    EXPECT_TRUE(empty->findFirst("[Nachname] = 'x'"));
    EXPECT_TRUE(empty->noMatch());
}

TEST_F(Dynaset, CloneKeepsItsOwnPositionOverTheSameRows) {
    Recordset rs = open(address, "[Laufendenummer] DESC");
    ASSERT_TRUE(rs.findFirst("[Nachname] = 'Meier'"));
    auto clone = rs.clone();
    ASSERT_TRUE(clone);
    ASSERT_TRUE(clone->moveFirst());
    // The clone moves to the highest number of the falling sort while the set stays on 57.
    EXPECT_EQ(clone->value("Laufendenummer").toInt(), 1234);
    EXPECT_EQ(rs.value("Laufendenummer").toInt(), 57);
    // Bookmarks are shared between a set and its clones.
    ASSERT_TRUE(clone->setBookmark(rs.bookmark()));
    EXPECT_EQ(clone->value("Nachname").toString(), "Meier");
    clone->moveNext();
    EXPECT_EQ(clone->value("Laufendenummer").toInt(), 12);
    EXPECT_EQ(rs.value("Laufendenummer").toInt(), 57);

    // A row deleted through the clone disappears from the set too.
    ASSERT_TRUE(clone->deleteRecord());
    EXPECT_EQ(rs.recordCount(), 7);
    // Row 12 was the last and is gone, so the set steps from 57 straight to its end.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // The clone stands where its deleted row was and can still move on from there.
    ASSERT_TRUE(clone->moveNext());
    EXPECT_TRUE(clone->eof());
}

TEST_F(Dynaset, FailedFindLeavesThePosition) {
    Recordset rs = open(address, "[Nachname]");
    ASSERT_TRUE(rs.findFirst("[Stadt] = 'Hamburg'"));
    EXPECT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.value("Laufendenummer").toInt(), 131); // adler sorts before Meier
    const QString here = rs.bookmark();
    // The two searches for Paris have no hit in the whole set. The findPrevious has none before
    // the current row, as 131 is the first of the two in Hamburg; the row itself does not count.
    struct {
        Status (Recordset::*find)(const QString&);
        const char* criteria;
    } misses[] = {
        {&Recordset::findFirst, "[Stadt] = 'Paris'"},
        {&Recordset::findLast, "[Stadt] = 'Paris'"},
        {&Recordset::findPrevious, "[Stadt] = 'Hamburg'"},
    };
    for (const auto& m : misses) {
        SCOPED_TRACE(m.criteria);
        ASSERT_TRUE((rs.*m.find)(m.criteria));
        EXPECT_TRUE(rs.noMatch());
        EXPECT_EQ(rs.bookmark(), here);
    }
    // Searches from the row after the current one: from 131 to 57, and from there on to a miss.
    ASSERT_TRUE(rs.findNext("[Stadt] = 'Hamburg'"));
    EXPECT_EQ(rs.value("Laufendenummer").toInt(), 57);
    ASSERT_TRUE(rs.findNext("[Stadt] = 'Hamburg'"));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs.value("Laufendenummer").toInt(), 57);
    // The cities starting with B belong, by name, to 123, 137, 12 and 1234, so the last is 1234
    // and the one before it is 12.
    ASSERT_TRUE(rs.findLast("[Stadt] like 'B*'"));
    EXPECT_EQ(rs.value("Laufendenummer").toInt(), 1234); // O'Neil is the last Berliner by name
    ASSERT_TRUE(rs.findPrevious("[Stadt] like 'B*'"));
    EXPECT_EQ(rs.value("Laufendenummer").toInt(), 12);
}

TEST_F(Dynaset, FieldsByNameAndOrdinalNullApartFromEmpty) {
    Recordset rs = open(address);
    ASSERT_TRUE(rs.findFirst("[Laufendenummer] = 131"));
    // Asks for the type as well as the text: an empty Vorname is a string of length zero, while
    // Null has no value at all.
    EXPECT_EQ(rs.value("VORNAME").typeId(), QMetaType::QString);
    EXPECT_FALSE(rs.value("vorname").isNull());
    EXPECT_EQ(rs.value("vorname").toString(), "");
    ASSERT_TRUE(rs.findFirst("[Laufendenummer] = 137"));
    EXPECT_TRUE(rs.value("Vorname").isNull());
    EXPECT_TRUE(rs.field("vorNAME").isNull());

    // Ordinals follow the schema: the running number first, then the mask's columns.
    EXPECT_EQ(rs.field(0).name(), "Laufendenummer");
    EXPECT_EQ(rs.field(5).name(), "Nachname");
    EXPECT_EQ(rs.value(5).toString(), "Ärmel");
    EXPECT_EQ(rs.fieldCount(), 91);
    EXPECT_EQ(rs.field("nachname").ordinal(), 5);
    EXPECT_EQ(rs.field("Nachname").size(), 50);
    EXPECT_EQ(rs.field("Telex").size(), 255);
    EXPECT_EQ(rs.field("Bemerkung").type(), FieldType::Memo);
    EXPECT_EQ(rs.field("Laufendenummer").type(), FieldType::AutoNumber);
    // An unknown name gives an invalid field, not an error, so a caller can ask whether a column
    // exists. Reading its value reports FieldNotFound.
    EXPECT_FALSE(rs.field("Gibtsnicht").isValid());
    Status st;
    rs.value("Gibtsnicht", &st);
    EXPECT_EQ(st.code(), ErrorCode::FieldNotFound);

    // Null and "" stay apart when written, too.
    ASSERT_TRUE(rs.edit());
    ASSERT_TRUE(rs.setValue("Vorname", ""));
    ASSERT_TRUE(rs.setValue("Stadt", QVariant()));
    ASSERT_TRUE(rs.update());
    EXPECT_FALSE(rs.value("Vorname").isNull());
    EXPECT_TRUE(rs.value("Stadt").isNull());
}

TEST_F(Dynaset, EditRulesTooLongTextAndCancel) {
    Recordset rs = open(address);
    EXPECT_EQ(rs.setValue("Nachname", "x").code(), ErrorCode::NotInEditMode);
    EXPECT_EQ(rs.update().code(), ErrorCode::NotInEditMode);
    ASSERT_TRUE(rs.edit());
    EXPECT_EQ(rs.editMode(), EditMode::InProgress);
    // Nachname holds 50 characters. One more is refused when it is set, not cut off and not left
    // until the update, and the edit goes on.
    EXPECT_EQ(rs.setValue("Nachname", QString(51, 'x')).code(), ErrorCode::FieldTooSmall);
    EXPECT_TRUE(rs.setValue("Nachname", QString(50, 'x')));
    // The running number belongs to the database and cannot be set, although 5 is a number.
    EXPECT_EQ(rs.setValue("Laufendenummer", 5).code(), ErrorCode::TypeMismatch);
    EXPECT_EQ(rs.value("Nachname").toString(), QString(50, 'x')); // the buffer while editing
    // Drops the buffer; the row shows what the file holds.
    ASSERT_TRUE(rs.cancelUpdate());
    EXPECT_EQ(rs.value("Nachname").toString(), "Müller");

    // Types: a number column refuses text that is no number.
    auto log = Database::createFromSchema(work("Telephone.mdb"), "PhoneLogRecord");
    ASSERT_TRUE(log);
    auto calls = log->openRecordset("Telephone");
    ASSERT_TRUE(calls);
    ASSERT_TRUE(calls->addNew());
    EXPECT_EQ(calls->setValue("Datainicial", "kein Datum").code(), ErrorCode::TypeMismatch);
    ASSERT_TRUE(calls->setValue("Datainicial", QDate(2026, 3, 14)));
    ASSERT_TRUE(calls->setValue("Horainicial", QTime(10, 30, 5)));
    ASSERT_TRUE(calls->setValue("PhoneNumber", "0301234"));
    ASSERT_TRUE(calls->update());
    ASSERT_TRUE(calls->moveLast());
    // A date without a time is read back as midnight of that day. For the time column only the
    // time part is compared.
    EXPECT_EQ(calls->value("Datainicial").toDateTime(), QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
    EXPECT_EQ(calls->value("Horainicial").toDateTime().time(), QTime(10, 30, 5));
    EXPECT_EQ(calls->value("Numeroatual").toInt(), 1);
    EXPECT_EQ(calls->text("Datainicial"), "14.03.2026");
    EXPECT_EQ(calls->text("Horainicial"), "10:30:05");
    // A column that was not set is Null, and its text is empty.
    EXPECT_EQ(calls->text("Datafinal"), "");
}

TEST_F(Dynaset, DeletedRowsDisappear) {
    Recordset rs = open(address);
    ASSERT_TRUE(rs.findFirst("[Laufendenummer] = 120"));
    ASSERT_TRUE(rs.deleteRecord());
    Status st;
    rs.value("Nachname", &st);
    // After the delete the set stands on no row until it is moved; it does not slip to the next by
    // itself.
    EXPECT_EQ(st.code(), ErrorCode::NoCurrentRecord);
    EXPECT_EQ(rs.recordCount(), 7);
    // The step leads to 123, the row after the deleted 120, and leaves none out.
    ASSERT_TRUE(rs.moveNext());
    EXPECT_EQ(rs.value("Laufendenummer").toInt(), 123);
    EXPECT_EQ(walk(rs, "Laufendenummer"), (QList<int>{12, 57, 123, 130, 131, 137, 1234}));
}

TEST_F(Dynaset, ReadOnlyOpenRefusesWrites) {
    // The fixture's own connection has to go first, as the file is now opened for exclusive use.
    address.close();
    auto ro = Database::open(addressPath, OpenMode::ExclusiveReadOnly);
    ASSERT_TRUE(ro) << ro.message().toStdString();
    EXPECT_TRUE(ro->isReadOnly());
    auto rs = ro->openRecordset("Adressenstamm");
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->updatable());
    EXPECT_EQ(rs->addNew().code(), ErrorCode::ReadOnly);
    EXPECT_EQ(rs->edit().code(), ErrorCode::ReadOnly);
    EXPECT_EQ(rs->deleteRecord().code(), ErrorCode::ReadOnly);
    // SQL that bypasses the recordset is refused as well, and the count below shows that the rows
    // are still there.
    EXPECT_EQ(ro->execute("DELETE FROM Adressenstamm").code(), ErrorCode::ReadOnly);
    EXPECT_EQ(rs->recordCount(), 8);
    ro->close();
}

TEST_F(Dynaset, TwoOpensOfOneFileSeeEachOthersRows) {
    auto second = Database::open(addressPath);
    ASSERT_TRUE(second);
    Recordset mine = open(address);
    auto theirs = second->openRecordset("Adressenstamm");
    ASSERT_TRUE(theirs);
    // Two opens of one file stay two databases, each with its own connection.
    EXPECT_FALSE(second->sameAs(address));

    // A change through one open shows in the live values of the other's set.
    EXPECT_EQ(theirs->value("Nachname").toString(), "Müller");
    ASSERT_TRUE(mine.edit());
    ASSERT_TRUE(mine.setValue("Nachname", "Mueller"));
    ASSERT_TRUE(mine.update());
    // The second set did not move or requery; it reads the value from the file and so shows the
    // new name.
    EXPECT_EQ(theirs->value("Nachname").toString(), "Mueller");

    ASSERT_TRUE(theirs->addNew());
    ASSERT_TRUE(theirs->setValue("Nachname", "Neu"));
    ASSERT_TRUE(theirs->update());
    // A row added elsewhere is not in the list of this set until it is read again.
    ASSERT_TRUE(mine.requery());
    ASSERT_TRUE(mine.findFirst("[Nachname] = 'Neu'"));
    EXPECT_FALSE(mine.noMatch());
    EXPECT_EQ(mine.value("Laufendenummer").toInt(), 1235);
    second->close();
}

TEST_F(Dynaset, TransactionStoresItsRowsTogetherOrNotAtAll) {
    auto other = Database::open(addressPath);
    ASSERT_TRUE(other);
    // Opens a new set on the second connection for each call, so it counts what is committed at
    // that moment. A failed open gives -1, which no check expects.
    auto count = [&] {
        auto rs = other->openRecordset("Adressenstamm");
        return rs ? rs->recordCount() : -1;
    };
    Recordset rs = open(address);
    auto add = [&](const QString& name) {
        ASSERT_TRUE(rs.addNew());
        ASSERT_TRUE(rs.setValue("Nachname", name));
        ASSERT_TRUE(rs.update());
    };

    ASSERT_TRUE(address.beginTransaction());
    // The refused second begin must not end the first transaction, which the two adds and the
    // commit below rely on.
    EXPECT_FALSE(address.beginTransaction()); // no nesting
    add("Eins");
    add("Zwei");
    EXPECT_EQ(rs.recordCount(), 10); // the writer sees its own rows at once
    EXPECT_EQ(count(), 8);           // another open sees none of them yet
    ASSERT_TRUE(address.commitTransaction());
    EXPECT_EQ(count(), 10);

    ASSERT_TRUE(address.beginTransaction());
    add("Drei");
    ASSERT_TRUE(address.rollbackTransaction());
    // The set had taken up the added row. Reading its list again brings it in line with the file
    // after the rollback.
    ASSERT_TRUE(rs.requery());
    EXPECT_EQ(rs.recordCount(), 10);
    EXPECT_EQ(count(), 10);
    EXPECT_FALSE(address.commitTransaction()); // nothing left to commit
    other->close();

    // A database that was not opened reports this as a code, like one that was closed.
    Database closed;
    EXPECT_EQ(closed.beginTransaction().code(), ErrorCode::NotOpen);
}

// A row the file's own rules refuse is known by its code: a value a unique index holds
// already, or a trigger's refusal. A trigger's RAISE(ROLLBACK) ends the transaction itself:
// the database says so, and the rollback after it is no failure.
TEST_F(Dynaset, RefusedRowsAreKnownByTheirCodeAndAnEndedTransactionIsSeen) {
    // One rule in the file that refuses a second row with the same Vorname, how to remove it, and
    // what its refusal does. The names of the fixture differ, and SQLite lets Nulls repeat in a
    // unique index, so the index can be created.
    struct Case {
        const char* what;
        const char* rule;
        const char* removal;
        ErrorCode code;
        // True where the refusal itself has already rolled the transaction back.
        bool ends;
    };
    const Case cases[] = {
        {"unique index", "CREATE UNIQUE INDEX unico ON Adressenstamm (Vorname)", "DROP INDEX unico",
         ErrorCode::Duplicate, false},
        {"trigger abort",
         "CREATE TRIGGER regel BEFORE INSERT ON Adressenstamm WHEN EXISTS (SELECT 1 FROM Adressenstamm "
         "WHERE Vorname = NEW.Vorname) BEGIN SELECT RAISE(ABORT, 'nein'); END",
         "DROP TRIGGER regel", ErrorCode::Refused, false},
        {"trigger rollback",
         "CREATE TRIGGER regel BEFORE INSERT ON Adressenstamm WHEN EXISTS (SELECT 1 FROM Adressenstamm "
         "WHERE Vorname = NEW.Vorname) BEGIN SELECT RAISE(ROLLBACK, 'nein'); END",
         "DROP TRIGGER regel", ErrorCode::Refused, true},
    };
    Recordset rs = open(address);
    const int before = rs.recordCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rule is created outside the transaction, so the rollback does not take it away and
        // it has to be removed by its own statement.
        ASSERT_EQ(sqlite3_exec(address.rawHandle(), c.rule, nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_TRUE(address.beginTransaction());
        ASSERT_TRUE(rs.addNew());
        ASSERT_TRUE(rs.setValue("Vorname", "Neu"));
        // The first row named Neu is accepted; it is the second that meets the rule.
        ASSERT_TRUE(rs.update());
        ASSERT_TRUE(rs.addNew());
        ASSERT_TRUE(rs.setValue("Vorname", "Neu"));
        EXPECT_EQ(rs.update().code(), c.code);
        // The refused update leaves the new row in its buffer, which has to be dropped before the
        // set is used again.
        rs.cancelUpdate();
        EXPECT_EQ(address.inTransaction(), !c.ends);
        // Has to succeed in the last case, too, where no transaction is left to roll back, so a
        // caller can clean up in one way for all refusals.
        EXPECT_TRUE(address.rollbackTransaction());
        EXPECT_FALSE(address.inTransaction());
        ASSERT_TRUE(rs.requery());
        // The accepted row is gone with the refused one, whichever side ended the transaction.
        EXPECT_EQ(rs.recordCount(), before);
        ASSERT_EQ(sqlite3_exec(address.rawHandle(), c.removal, nullptr, nullptr, nullptr), SQLITE_OK);
    }
}

TEST_F(Dynaset, CloseIsSafeTwiceAndInAnyOrder) {
    Recordset rs = open(address);
    Recordset copy = rs;
    address.close();
    address.close();
    // Closing the database closes the sets opened from it, and their copies, so later calls get
    // NotOpen instead of reaching a closed connection.
    EXPECT_FALSE(rs.isOpen());
    EXPECT_FALSE(copy.isOpen());
    EXPECT_EQ(rs.moveNext().code(), ErrorCode::NotOpen);
    EXPECT_EQ(rs.findFirst("[Nachname] = 'x'").code(), ErrorCode::NotOpen);
    Status st;
    rs.value("Nachname", &st);
    EXPECT_EQ(st.code(), ErrorCode::NotOpen);
    rs.close();
    rs.close();
    EXPECT_EQ(address.openRecordset("Adressenstamm").code(), ErrorCode::NotOpen);

    // A set that was not opened behaves like a closed one.
    Recordset unset;
    EXPECT_FALSE(unset.isOpen());
    EXPECT_EQ(unset.moveFirst().code(), ErrorCode::NotOpen);
    unset.close();

    auto again = Database::open(addressPath);
    ASSERT_TRUE(again);
    auto r2 = again->openRecordset("Adressenstamm");
    ASSERT_TRUE(r2);
    // The other order: first the set, then its database, then the set once more.
    r2->close();
    again->close();
    r2->close();
}

TEST_F(Dynaset, SnapshotKeepsItsValuesAndRefusesWrites) {
    auto snap =
        address.openRecordset("SELECT * FROM Adressenstamm ORDER BY [Nachname]", RecordsetType::Snapshot);
    ASSERT_TRUE(snap) << snap.message().toStdString();
    // Opened in table order, so it stands on 12, the row whose name is changed.
    Recordset live = open(address);
    ASSERT_TRUE(live.edit());
    ASSERT_TRUE(live.setValue("Nachname", "Geändert"));
    ASSERT_TRUE(live.update());
    ASSERT_TRUE(snap->findFirst("[Laufendenummer] = 12"));
    EXPECT_EQ(snap->value("Nachname").toString(), "Müller");
    // By name 130, 123, 131, 137 and 57 come before it, so 12 is at position 5; the new name has
    // not moved it.
    EXPECT_EQ(snap->absolutePosition(), 5);
    EXPECT_FALSE(snap->updatable());
    EXPECT_EQ(snap->edit().code(), ErrorCode::ReadOnly);
    EXPECT_EQ(snap->addNew().code(), ErrorCode::ReadOnly);

    // A set of type Table reads the file and shows the changed name.
    auto table = address.openRecordset("Adressenstamm", RecordsetType::Table);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->text("Nachname"), "Geändert");
    EXPECT_EQ(table->field("vorname").text(), "Hans");
    EXPECT_EQ(walk(*table, "Laufendenummer").size(), 8);
}

TEST_F(Dynaset, SnapshotsOfTablesDeclaredAnyWayKeepBookmarksAndValues) {
    // Tables of other files: a key column or none, names quoted in every way, defaults and
    // collations; rows deleted, so the rowids have gaps.
    const struct {
        const char* table;
        const char* create;
    } cases[] = {
        {"Kunden \"alt\"", "CREATE TABLE \"Kunden \"\"alt\"\"\" (Nr INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "Name TEXT(50) DEFAULT 'x' COLLATE NOCASE, Ort TEXT(50) NOT NULL DEFAULT '')"},
        {"Liste", "CREATE TABLE [Liste] (Name TEXT(50), Ort TEXT(50))"},
        {"Orte (neu)",
         "CREATE TABLE main.`Orte (neu)`(Nr INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Ort MEMO_TEXT)"},
        {"Ohne Zähler", "CREATE TABLE 'Ohne Zähler' (Nr INTEGER PRIMARY KEY, Name TEXT, Ort TEXT)"},
    };
    // A plain SQLite connection plays the other program, so its writes do not pass through the
    // classes under test.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(addressPath).constData(), &other), SQLITE_OK);
    // sqlite3_free takes a null pointer without effect, so the message can be freed whether or not
    // there was one.
    auto run = [](sqlite3* db, const QString& sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << sql.toStdString() << ": " << (error ? error : "");
        sqlite3_free(error);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // In a quoted SQL name a quote is written twice, which the table named Kunden "alt" needs.
        const QString quoted = '"' + QString(c.table).replace("\"", "\"\"") + '"';
        run(address.rawHandle(), c.create);
        // Gives the rows the rowids 3, 6 and so on up to 90. Where Nr is the primary key it is the
        // rowid under another name, so one statement fits all four tables.
        for (int i = 1; i <= 30; ++i)
            run(address.rawHandle(), QString("INSERT INTO %1 (rowid, Name, Ort) VALUES (%2, 'N%3', 'O%3')")
                                         .arg(quoted)
                                         .arg(i * 3)
                                         .arg(i));
        // Removes the even rowids and leaves 3, 9, 15 up to 87, fifteen rows with gaps. The blank
        // after % keeps QString::arg from taking % 2 for a place marker.
        run(address.rawHandle(), QString("DELETE FROM %1 WHERE rowid % 2 = 0").arg(quoted));

        auto table = address.openRecordset(c.table, RecordsetType::Table);
        auto snap = address.openRecordset(c.table, RecordsetType::Snapshot);
        ASSERT_TRUE(table && snap) << snap.message().toStdString();
        QStringList marks, rows;
        // Reads the table before the other program writes; this is what the snapshot has to show
        // afterwards.
        for (table->moveFirst(); !table->eof(); table->moveNext()) {
            marks << table->bookmark();
            rows << table->text("Name") + '|' + table->text("Ort");
        }
        ASSERT_EQ(marks.size(), 15);

        // Changed and emptied by another program, the snapshot keeps what it read.
        run(other, QString("UPDATE %1 SET Name = 'neu'").arg(quoted));
        // Leaves seven rows in the file, those up to rowid 39, while the snapshot still has
        // fifteen.
        run(other, QString("DELETE FROM %1 WHERE rowid > 40").arg(quoted));
        QStringList snapMarks, snapRows;
        for (snap->moveFirst(); !snap->eof(); snap->moveNext()) {
            snapMarks << snap->bookmark();
            snapRows << snap->text("Name") + '|' + snap->text("Ort");
        }
        EXPECT_EQ(snapMarks, marks);
        EXPECT_EQ(snapRows, rows);
        // The bookmark comes from the other set: both name the row by the same key. The fifth mark
        // is rowid 27, whose name is N9.
        ASSERT_TRUE(snap->setBookmark(marks[4]));
        EXPECT_EQ(snap->text("Name"), rows[4].section('|', 0, 0));
        EXPECT_EQ(snap->recordCount(), 15);
    }
    sqlite3_close(other);
}

TEST_F(Dynaset, OpenFailuresAreReported) {
    EXPECT_EQ(Database::open(work("fehlt.mdb")).code(), ErrorCode::FileNotFound);
    QFile junk(work("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The file exists but holds no database, which has to give another code than a missing file.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(Database::open(work("junk.mdb")).code(), ErrorCode::CannotOpen);
    EXPECT_EQ(address.openRecordset("Fehlt").code(), ErrorCode::TableNotFound);
    // An existing file is not written over by creating a database.
    EXPECT_EQ(Database::createFromSchema(addressPath, "AddressRecord").code(), ErrorCode::CannotCreate);
}

} // namespace

TEST_F(Dynaset, AnEditNeverUndoesAnotherProgramsChangeSilently) {
    auto second = Database::open(addressPath);
    ASSERT_TRUE(second);
    // Both sets stand on the first row, 12, each through a connection of its own.
    Recordset mine = open(address);
    Recordset theirs = open(second.value());
    const QString before = mine.text("Vorname");

    // One program opens the row for editing; the other changes it meanwhile.
    ASSERT_TRUE(mine.edit());
    ASSERT_TRUE(mine.setValue("Nachname", "Meier"));
    ASSERT_TRUE(theirs.edit());
    ASSERT_TRUE(theirs.setValue("Vorname", "Anna"));
    ASSERT_TRUE(theirs.update());

    // The other program changed a different column, and still the update is refused. The edit
    // stays open with its buffer, so the user can decide.
    const Status st = mine.update();
    EXPECT_EQ(st.code(), ErrorCode::ChangedByOther);
    EXPECT_TRUE(st.message().contains("anderen Programm")) << st.message().toStdString();
    EXPECT_EQ(mine.editMode(), EditMode::InProgress);
    EXPECT_EQ(theirs.text("Nachname"), "Müller");
    EXPECT_EQ(theirs.text("Vorname"), "Anna");

    // The user keeps their own version: only what they changed is written over it.
    ASSERT_TRUE(mine.acceptOtherChange());
    ASSERT_TRUE(mine.update());
    EXPECT_EQ(theirs.text("Nachname"), "Meier");
    EXPECT_EQ(theirs.text("Vorname"), "Anna");

    // An unchanged row saves as before; a row the other deleted is reported as gone.
    ASSERT_TRUE(mine.edit());
    ASSERT_TRUE(mine.setValue("Vorname", before));
    ASSERT_TRUE(mine.update());
    ASSERT_TRUE(mine.edit());
    ASSERT_TRUE(mine.setValue("Vorname", "Berta"));
    ASSERT_TRUE(theirs.deleteRecord());
    EXPECT_EQ(mine.update().code(), ErrorCode::Gone);
    // With the row deleted there is nothing to write over, so a new edit is refused with the same
    // code.
    EXPECT_EQ(mine.edit().code(), ErrorCode::Gone);
    second->close();
}

// Keys that met another program's write are no empty list: the steps say the file is in
// use, without each waiting anew, and once a read's wait has passed the keys are read again.
TEST_F(Dynaset, KeysThatMetAnotherProgramsWriteAreReadAgainNeverAnEmptyList) {
    const int rows = address.openRecordset("Adressenstamm")->recordCount();
    ASSERT_GT(rows, 0);
    // Made before the database is opened but armed later, so that it steps in at the key read of
    // the first move and not during the open.
    suite::test::WriterAtRead writer(addressPath, BeforeRead::Read::Keys);
    auto db = Database::open(addressPath);
    ASSERT_TRUE(db);
    auto plain = db->openRecordset("Adressenstamm");
    ASSERT_TRUE(plain);
    {
        // One action of the user's, as the window runtime marks it around a handler.
        const plat::sys::UserAction::Scope action;
        writer.arm();
        // The table was opened without reading its keys, so this is the call that meets the
        // writer. The check below makes sure that it did.
        const Status first = plain->moveFirst();
        ASSERT_TRUE(writer.holds());
        EXPECT_EQ(first.code(), ErrorCode::InUse) << first.message().toStdString();
        // A clone shares the list of its set, and a list that could not be read must not be passed
        // on as one without rows.
        EXPECT_EQ(plain->clone().status().code(), ErrorCode::InUse) << "no empty clone either";
        EXPECT_EQ(plain->moveFirst().code(), ErrorCode::InUse);
    }
    writer.release();
    // The next action reads the keys again, at once.
    EXPECT_TRUE(plain->moveFirst());
    // The full count shows that the failed read left no shortened list behind.
    EXPECT_EQ(plain->recordCount(), rows);
    db->close();
}

// A move whose row another program keeps from being read does not happen: the set stays on
// its row, and that row's values are what it reads, never the old values under the new
// place or empty ones. Once the other program has let go, the same move goes ahead.
TEST_F(Dynaset, AMoveWhoseRowCannotBeReadKeepsThePositionAndTheRow) {
    const QString path = work(QStringLiteral("many.mdb"));
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path, 900));
    auto db = Database::open(path);
    ASSERT_TRUE(db);
    // Sorted by another column than the key, so the moves lead to rows that lie elsewhere in the
    // file.
    Recordset rs = open(*db, QStringLiteral("[Vorname]"));
    ASSERT_TRUE(rs.moveFirst());
    const auto shown = rs.row();
    ASSERT_TRUE(shown) << shown.message().toStdString();
    const QString name = shown.value().text(QStringLiteral("Nachname"));
    const QString mark = rs.bookmark();
    ASSERT_FALSE(name.isEmpty());

    const struct {
        const char* move;
        // Wraps each kind of move, so that the same checks run for a jump to the end, to a place,
        // by a distance and by a find.
        std::function<Status(Recordset&)> act;
        const char* lands; // the Nachname of the row the move reaches once the file is free
    } moves[] = {
        {"last", [](Recordset& r) { return r.moveLast(); }, "Name 99"},
        {"a place", [](Recordset& r) { return r.setAbsolutePosition(600); }, "Name 64"},
        {"rows on", [](Recordset& r) { return r.move(300); }, "Name 37"},
        {"a find", [](Recordset& r) { return r.findFirst(QStringLiteral("[Nachname] = 'Name 777'")); },
         "Name 777"},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.move);
        {
            // Both objects live until the end of the block: the writer keeps the file for these
            // checks and lets go before the same move is tried again.
            const plat::db::BeforeRead briefWaits([](const QString&, BeforeRead::Read) {});
            suite::test::OtherWriter writer(path);
            const Status st = m.act(rs);
            EXPECT_EQ(st.code(), ErrorCode::InUse) << st.message().toStdString();
            // Bookmark, single value and whole row are all checked, since a move that failed
            // halfway could leave the new place with the old values.
            EXPECT_EQ(rs.bookmark(), mark);
            EXPECT_EQ(rs.text(QStringLiteral("Nachname")), name);
            const auto row = rs.row();
            ASSERT_TRUE(row) << row.message().toStdString();
            EXPECT_EQ(row.value().text(QStringLiteral("Nachname")), name);
            EXPECT_EQ(row.value().text(QStringLiteral("Vorname")),
                      shown.value().text(QStringLiteral("Vorname")));
        }
        ASSERT_TRUE(m.act(rs));
        EXPECT_EQ(rs.row().value().text(QStringLiteral("Nachname")), QString::fromLatin1(m.lands));
        // Goes back to the first row, as the next move counts from there and compares with its
        // values.
        ASSERT_TRUE(rs.setBookmark(mark));
    }
    db->close();
}

// A long walk out of table order, step by step as the user clicks: every row shown is the
// one the file holds; a step whose rows another program keeps from being read leaves the set
// on its row; rows another program deleted or changed meanwhile show as it left them.
TEST_F(Dynaset, ALongWalkOutOfTableOrderShowsTheRowsTheFileHolds) {
    constexpr int kRows = 3000;
    const QString path = work(QStringLiteral("long.mdb"));
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path, kRows));
    auto db = Database::open(path);
    ASSERT_TRUE(db);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    // Reads the row through the second connection, so that the set is compared with the file and
    // not with its own reading.
    const auto plainRow = [other](int number) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(other,
                           "SELECT Nachname || '/' || Stadt FROM Adressenstamm WHERE Laufendenummer = ?", -1,
                           &st, nullptr);
        sqlite3_bind_int(st, 1, number);
        const QString row = sqlite3_step(st) == SQLITE_ROW
                                ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
                                : QStringLiteral("<gone>");
        sqlite3_finalize(st);
        return row;
    };
    Recordset rs = open(*db, QStringLiteral("[Vorname] DESC"));
    const auto number = [&rs] { return rs.value(QStringLiteral("Laufendenummer")).toInt(); };
    const auto shown = [&rs] {
        return rs.text(QStringLiteral("Nachname")) + u'/' + rs.text(QStringLiteral("Stadt"));
    };
    // Each step counts as a user action of its own, as if the user clicked once for each row.
    const auto step = [&rs] {
        const plat::sys::UserAction::Scope click;
        return rs.moveNext();
    };
    ASSERT_TRUE(rs.moveFirst());
    // Counts the rows visited, the first included, so the current position is steps - 1.
    int steps = 1;
    for (; steps < 900; ++steps) {
        ASSERT_TRUE(step());
        ASSERT_EQ(shown(), plainRow(number())) << "row " << steps;
    }

    {
        const plat::db::BeforeRead briefWaits([](const QString&, BeforeRead::Read) {});
        suite::test::OtherWriter writer(path);
        Status st;
        QString last;
        // Goes on for as long as steps succeed while the other program holds the file. The first
        // refused step ends the loop, and last keeps the row shown before it.
        while (steps < kRows && (st = step())) {
            last = shown();
            ++steps;
        }
        EXPECT_EQ(st.code(), ErrorCode::InUse) << st.message().toStdString();
        EXPECT_EQ(rs.absolutePosition(), steps - 1);
        // last is empty until a step succeeds, so this also asks that at least one row can still
        // be shown while the file is held.
        EXPECT_EQ(shown(), last);
    }
    EXPECT_EQ(shown(), plainRow(number()));

    // Another program deletes a row ahead and changes the next one.
    auto ahead = rs.clone();
    // The clone looks ahead with a position of its own and leaves the set where it is.
    ASSERT_TRUE(ahead);
    ASSERT_TRUE(ahead->setAbsolutePosition(rs.absolutePosition() + 6));
    const int deleted = ahead->value(QStringLiteral("Laufendenummer")).toInt();
    ASSERT_TRUE(ahead->moveNext());
    const int changed = ahead->value(QStringLiteral("Laufendenummer")).toInt();
    ahead->close();
    // A step with the writer gone: the walk goes on from the row where it was refused.
    ASSERT_TRUE(step());
    ++steps;
    const QByteArray write =
        QStringLiteral("DELETE FROM Adressenstamm WHERE Laufendenummer = %1; "
                       "UPDATE Adressenstamm SET Stadt = 'Anderswo' WHERE Laufendenummer = %2")
            .arg(deleted)
            .arg(changed)
            .toUtf8();
    ASSERT_EQ(sqlite3_exec(other, write.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    int gone = 0;
    for (; step() && !rs.eof(); ++steps) {
        Status read;
        const int n = rs.value(QStringLiteral("Laufendenummer"), &read).toInt();
        // The step onto the deleted row succeeds and reading it reports Gone. The row keeps its
        // place in the list, so it still counts as a step.
        if (!read) {
            EXPECT_EQ(read.code(), ErrorCode::Gone) << read.message().toStdString();
            ++gone;
            continue;
        }
        ASSERT_EQ(shown(), plainRow(n)) << "row " << steps;
        if (n == changed) {
            EXPECT_EQ(rs.text(QStringLiteral("Stadt")), QStringLiteral("Anderswo"));
        }
    }
    EXPECT_EQ(gone, 1);
    // The step that reaches the end is not counted, so the sum is the 3000 places of the list, the
    // deleted row among them.
    EXPECT_EQ(steps, kRows);
    sqlite3_close(other);
    db->close();
}

TEST_F(Dynaset, ADamagedFileIsReportedNeverShownAsAnEmptyList) {
    const QString path = work("kaputt.mdb");
    ASSERT_TRUE(suite::test::makeDamagedAddressDb(path));
    auto db = Database::open(path);
    // Opening does not look through the whole file, so it succeeds here; quickCheck is what finds
    // the damage.
    ASSERT_TRUE(db) << db.message().toStdString();
    EXPECT_EQ(db->quickCheck().code(), ErrorCode::Damaged);
    EXPECT_TRUE(address.quickCheck());

    // In table order the keys are read on first use; every step then says why.
    auto plain = db->openRecordset("Adressenstamm");
    // The open succeeds because no key has been read yet. A caller has to look at the status of
    // the first move and not at this one alone.
    ASSERT_TRUE(plain);
    const Status first = plain->moveFirst();
    EXPECT_EQ(first.code(), ErrorCode::Damaged);
    EXPECT_TRUE(first.message().contains("beschädigt")) << first.message().toStdString();
    EXPECT_EQ(plain->findFirst("[Nachname] = 'Name 1'").code(), ErrorCode::Damaged);

    plain->setSort("[Nachname]");
    // A sort needs the keys in order at once, so here the open itself reports the damage.
    EXPECT_EQ(plain->openRecordset().code(), ErrorCode::Damaged);
    db->close();
}
