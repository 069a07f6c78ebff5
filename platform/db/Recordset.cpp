/*
 * Hands the calls on a record set to a shared RecordsetImpl, which holds the keys, the position,
 * the edit state and the Sort and Filter properties. A handle is only a pointer to it, so copies
 * of one handle move and edit together, while clone and openRecordset return handles to another
 * one. Many calls that return a Status or Result start with RS_REQUIRE, which has the keys read
 * when needed and leaves the method on failure; plain getters answer with a neutral value instead.
 * Field ordinals count the set's visible fields and are turned into the table's ordinals before a
 * read or write.
 */
#include "platform/db/Recordset.h"

#include "platform/db/RecordsetImpl.h"

namespace plat::db {

namespace {
Status notSet() {
    return Status(ErrorCode::NotOpen, QStringLiteral("Das Recordset ist nicht gesetzt."));
}

Status noField(const QString& which) {
    return Status(ErrorCode::FieldNotFound,
                  QStringLiteral("Das Feld %1 ist in dieser Auflistung nicht vorhanden.").arg(which));
}

Status noFieldAt(int ordinal) {
    return noField(QString::number(ordinal));
}

Status noFieldNamed(const QString& name) {
    return noField(QStringLiteral("\"%1\"").arg(name));
}
} // namespace

// A set whose keys could not be read says so at every step.
#define RS_REQUIRE()                                                                                         \
    if (!impl_)                                                                                              \
        return notSet();                                                                                     \
    if (impl_->checkOpen().isOk())                                                                           \
        impl_->ensureKeys();                                                                                 \
    if (!impl_->keysError.isOk())                                                                            \
    return impl_->keysError

bool Recordset::isOpen() const {
    return impl_ && impl_->checkOpen().isOk();
}

void Recordset::close() {
    if (impl_)
        impl_->close();
}

RecordsetType Recordset::type() const {
    return impl_ ? impl_->type : RecordsetType::Dynaset;
}
QString Recordset::tableName() const {
    return impl_ ? impl_->table.name : QString();
}

// RS_REQUIRE can return from the method it stands in: without a set, or with the stored error of
// keys that could not be read. On a closed set it skips the reading and passes when no key error
// is stored, so a method that must refuse a closed set itself also calls checkOpen.
Status Recordset::moveFirst() {
    RS_REQUIRE();
    return impl_->moveFirst();
}
Status Recordset::moveLast() {
    RS_REQUIRE();
    return impl_->moveLast();
}
Status Recordset::moveNext() {
    RS_REQUIRE();
    return impl_->moveNext();
}
Status Recordset::movePrevious() {
    RS_REQUIRE();
    return impl_->movePrevious();
}
Status Recordset::move(int rows) {
    RS_REQUIRE();
    return impl_->move(rows);
}

bool Recordset::bof() const {
    // A set that is closed or was never opened is at both ends at once, so a loop on eof() ends
    // instead of running on.
    if (!isOpen())
        return true;
    // State, size and position are looked at only after sync, here and in the other position
    // queries; keep that order.
    impl_->sync();
    return impl_->state == RecordsetImpl::State::Bof || impl_->size() == 0;
}

bool Recordset::eof() const {
    if (!isOpen())
        return true;
    impl_->sync();
    return impl_->state == RecordsetImpl::State::Eof || impl_->size() == 0;
}

int Recordset::recordCount() const {
    if (!isOpen())
        return 0;
    impl_->sync();
    return impl_->size();
}

int Recordset::absolutePosition() const {
    if (!isOpen())
        return -1;
    impl_->sync();
    return impl_->currentIndex();
}

Status Recordset::setAbsolutePosition(int position) {
    RS_REQUIRE();
    impl_->sync();
    // With 3 rows the places 0 to 2 pass; on an empty set none does. The position is untouched on
    // refusal.
    if (position < 0 || position >= impl_->size())
        return Status(ErrorCode::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
    return impl_->moveTo(position);
}

QString Recordset::bookmark() const {
    if (!isOpen())
        return {};
    impl_->sync();
    if (impl_->state != RecordsetImpl::State::Row)
        return {};
    // A bookmark is the row's key in decimal, not its place: key 42 gives "42". It so still names
    // the same row when rows before it go, and placeOf turns it back into a place.
    return QString::number(impl_->curKey);
}

Status Recordset::setBookmark(const QString& bookmark) {
    RS_REQUIRE();
    // Without this check a closed set would be reported as a bad bookmark, because placeOf answers
    // -1 for it too.
    if (auto st = impl_->checkOpen(); !st)
        return st;
    const int p = placeOf(bookmark);
    if (p < 0)
        return Status(ErrorCode::InvalidBookmark, QStringLiteral("Ungültiges Lesezeichen."));
    return impl_->moveTo(p);
}

int Recordset::placeOf(const QString& bookmark) const {
    if (!isOpen())
        return -1;
    impl_->sync();
    bool ok = false;
    const qint64 key = bookmark.toLongLong(&ok);
    // Text that is no whole number, the empty bookmark included, gives -1 like a key the set does
    // not have.
    return ok ? impl_->keys->positionOf(key) : -1;
}

QString Recordset::lastModified() const {
    // Asks for no open set, so the bookmark can still be read after close().
    if (!impl_ || !impl_->hasLastModified)
        return {};
    return QString::number(impl_->lastModified);
}

Status Recordset::findFirst(const QString& criteria) {
    RS_REQUIRE();
    return impl_->find(criteria, 0, true);
}

Result<std::vector<int>> Recordset::findAll(const QString& criteria, int from) const {
    RS_REQUIRE();
    return impl_->findAll(criteria, from);
}

Result<PlaceSearch> Recordset::placeSearch(const QString& criteria) const {
    RS_REQUIRE();
    if (auto st = impl_->checkOpen(); !st)
        return st;
    if (impl_->type == RecordsetType::Snapshot)
        return Status(ErrorCode::SqlError,
                      QStringLiteral("Ein Snapshot wird nur in sich selbst durchsucht."));
    impl_->sync();
    auto frag = CriteriaParser::translateCriteria(criteria, impl_->table);
    if (!frag)
        return frag.status();
    PlaceSearch search;
    search.path_ = impl_->conn->path();
    search.source_ = impl_->source;
    search.where_ = frag->sql;
    search.params_ = frag->params;
    // Copied, not shared: the search may run on another thread while this set goes on changing its
    // own keys.
    search.keys_ = impl_->keys->keys;
    return search;
}

Result<std::vector<int>> Recordset::findAmong(const QString& criteria, std::vector<int> places) const {
    RS_REQUIRE();
    return impl_->findAmong(criteria, std::move(places));
}

Result<Recordset::Stored> Recordset::storedAt(int place, const QString& field) const {
    RS_REQUIRE();
    const int i = impl_->visibleIndex(field);
    if (i < 0)
        return noFieldNamed(field);
    return impl_->storedAt(place, i);
}

Status Recordset::findLast(const QString& criteria) {
    RS_REQUIRE();
    impl_->sync();
    // The search runs backwards from the last place; on an empty set the start is -1.
    return impl_->find(criteria, impl_->size() - 1, false);
}

Status Recordset::findNext(const QString& criteria) {
    RS_REQUIRE();
    impl_->sync();
    // The first place to look at, by where the set stands. On row 4 it is 5. After row 4 was
    // deleted it is 4, since the following row has moved up into the gap and would be skipped by
    // 5. At the end it is size(), where no row is left to find.
    int start = 0;
    switch (impl_->state) {
    case RecordsetImpl::State::Bof:
        start = 0;
        break;
    case RecordsetImpl::State::Row:
        start = impl_->pos + 1;
        break;
    case RecordsetImpl::State::Deleted:
        start = impl_->pos;
        break;
    case RecordsetImpl::State::Eof:
        start = impl_->size();
        break;
    }
    return impl_->find(criteria, start, true);
}

Status Recordset::findPrevious(const QString& criteria) {
    RS_REQUIRE();
    impl_->sync();
    // The mirror of findNext, but a row and a gap share one case: what lies before place 4 is
    // place 3 whether or not row 4 was deleted. Before the first row the start is -1, which leaves
    // nothing to search.
    int start = -1;
    switch (impl_->state) {
    case RecordsetImpl::State::Bof:
        start = -1;
        break;
    case RecordsetImpl::State::Row:
    case RecordsetImpl::State::Deleted:
        start = impl_->pos - 1;
        break;
    case RecordsetImpl::State::Eof:
        start = impl_->size() - 1;
        break;
    }
    return impl_->find(criteria, start, false);
}

bool Recordset::noMatch() const {
    return !impl_ || impl_->noMatch;
}

Status Recordset::addNew() {
    RS_REQUIRE();
    return impl_->addNew();
}
Status Recordset::edit() {
    RS_REQUIRE();
    return impl_->edit();
}
Status Recordset::update() {
    RS_REQUIRE();
    return impl_->update();
}
Status Recordset::acceptOtherChange() {
    RS_REQUIRE();
    return impl_->acceptOtherChange();
}
Status Recordset::cancelUpdate() {
    RS_REQUIRE();
    if (auto st = impl_->checkOpen(); !st)
        return st;
    // Cancelling with no edit open is reported as an error, not passed over in silence.
    if (impl_->mode == EditMode::None)
        return Status(ErrorCode::NotInEditMode, QStringLiteral("Keine Bearbeitung offen."));
    impl_->cancelUpdate();
    return {};
}
Status Recordset::deleteRecord() {
    RS_REQUIRE();
    return impl_->deleteCurrent();
}

EditMode Recordset::editMode() const {
    return impl_ ? impl_->mode : EditMode::None;
}
bool Recordset::updatable() const {
    return isOpen() && impl_->updatable();
}

int Recordset::fieldCount() const {
    return impl_ ? int(impl_->visible.size()) : 0;
}

Field Recordset::field(int ordinal) const {
    // An ordinal out of range still gives a Field, with -1 as its ordinal, as a field does that is
    // looked up by an unknown name.
    if (!impl_ || ordinal < 0 || ordinal >= int(impl_->visible.size()))
        return Field(impl_, -1);
    return Field(impl_, ordinal);
}

Field Recordset::field(const QString& name) const {
    if (!impl_)
        return {};
    return Field(impl_, impl_->visibleIndex(name));
}

QList<FieldDef> Recordset::fieldDefs() const {
    QList<FieldDef> defs;
    // visible lists places in the table's own field list. If it holds 0, 2 and 5, the set's
    // ordinal 1 is the table's field 2.
    if (impl_)
        for (int o : impl_->visible)
            defs << impl_->table.fields[o];
    return defs;
}

int Recordset::fieldIndex(const QString& name) const {
    return impl_ ? impl_->visibleIndex(name) : -1;
}

QVariant Recordset::value(int ordinal, Status* error) const {
    Status st;
    QVariant v;
    // The quick way, for a value that needs no read. It gets the ordinal before the range check
    // below, so valueAtHand has to refuse a bad one itself. The status is written on success too,
    // so an old error in the caller's variable does not stay.
    if (impl_ && impl_->valueAtHand(ordinal, v)) {
        if (error)
            *error = st;
        return v;
    }
    if (!impl_) {
        st = notSet();
    } else if (ordinal < 0 || ordinal >= int(impl_->visible.size())) {
        st = noFieldAt(ordinal);
    } else {
        st = impl_->read(impl_->fieldOrdinal(ordinal), v);
    }
    if (error)
        *error = st;
    return v;
}

QVariant Recordset::value(const QString& name, Status* error) const {
    const int i = impl_ ? impl_->visibleIndex(name) : -1;
    // An unknown name is answered here so that the message carries the name and not the number -1.
    // Without a set the -1 goes on to value(int), which reports the missing set.
    if (impl_ && i < 0) {
        if (error)
            *error = noFieldNamed(name);
        return {};
    }
    return value(i, error);
}

QString Recordset::text(int ordinal, Status* error) const {
    Status st;
    QString t;
    // The same steps as in value(int), with the text forms of both reads; a change to the checks
    // belongs in both.
    if (impl_ && impl_->textAtHand(ordinal, t)) {
        if (error)
            *error = st;
        return t;
    }
    if (!impl_)
        st = notSet();
    else if (ordinal < 0 || ordinal >= int(impl_->visible.size()))
        st = noFieldAt(ordinal);
    else
        st = impl_->readText(impl_->fieldOrdinal(ordinal), t);
    if (error)
        *error = st;
    return t;
}

QString Recordset::text(const QString& name, Status* error) const {
    const int i = impl_ ? impl_->visibleIndex(name) : -1;
    if (impl_ && i < 0) {
        if (error)
            *error = noFieldNamed(name);
        return {};
    }
    return text(i, error);
}

std::optional<QVariant> RowValues::value(const QString& name) const {
    if (!names_)
        return std::nullopt;
    // Names are compared case-folded, as they were stored by row(). An empty optional means there
    // is no such field, while a field that is Null gives an optional holding an empty QVariant.
    const auto it = names_->byFolded.constFind(name.toCaseFolded());
    if (it == names_->byFolded.constEnd())
        return std::nullopt;
    return values_[size_t(it.value())];
}

QString RowValues::text(const QString& name) const {
    const auto v = value(name);
    return v ? RecordsetImpl::variantText(*v) : QString();
}

Result<RowValues> Recordset::row() const {
    RS_REQUIRE();
    auto values = impl_->currentRow();
    if (!values)
        return values.status();
    RowValues row;
    // The names are made once a set: a copy of many rows reads the row whole each time.
    if (!impl_->rowNames) {
        auto names = std::make_shared<RowValues::Names>();
        for (int o : impl_->visible) {
            const QString& name = impl_->table.fields[size_t(o)].name;
            const QString folded = name.toCaseFolded();
            if (!names->byFolded.contains(folded)) // the first of two names alike, as before
                names->byFolded.insert(folded, int(names->names.size()));
            // Appended even when the folded name was there already, so that places keep counting
            // every visible field. With the fields "A", "a" and "B" the lookup gives 0 for both
            // spellings of a and 2 for b, which is where the value of "B" stands.
            names->names << name;
        }
        impl_->rowNames = std::move(names);
    }
    // Shared ownership: the row can still be read by name after the set has gone.
    row.names_ = impl_->rowNames;
    row.values_ = std::move(values.value());
    return row;
}

void Recordset::forgetReadAhead() {
    if (impl_)
        impl_->forgetReadAhead();
}

Result<QVariant> Recordset::get(const QString& name) const {
    Status st;
    QVariant v = value(name, &st);
    // Only the status decides: a Null field read without error comes back as a good result holding
    // an empty QVariant.
    if (!st)
        return st;
    return v;
}

Status Recordset::setValue(int ordinal, const QVariant& value) {
    RS_REQUIRE();
    if (ordinal < 0 || ordinal >= int(impl_->visible.size()))
        return noFieldAt(ordinal);
    return impl_->write(impl_->fieldOrdinal(ordinal), value);
}

Status Recordset::setValue(const QString& name, const QVariant& value) {
    RS_REQUIRE();
    const int i = impl_->visibleIndex(name);
    if (i < 0)
        return noFieldNamed(name);
    return setValue(i, value);
}

QString Recordset::sort() const {
    return impl_ ? impl_->sortProp : QString();
}
void Recordset::setSort(const QString& sort) {
    if (impl_)
        impl_->sortProp = sort;
}
QString Recordset::sortedBy() const {
    return impl_ ? impl_->builtSort : QString();
}
QString Recordset::filter() const {
    return impl_ ? impl_->filterProp : QString();
}
void Recordset::setFilter(const QString& filter) {
    if (impl_)
        impl_->filterProp = filter;
}

Result<Recordset> Recordset::openRecordset(RecordsetType type) const {
    if (!impl_)
        return notSet();
    // The new set holds the rows of this one that pass the Filter, in the Sort order (or
    // this set's order when no Sort is given).
    QString filter = impl_->builtFilter.trimmed();
    const QString extra = impl_->filterProp.trimmed();
    // The brackets keep an OR inside its own part: the filters a = 1 and b = 2 OR c = 3 join to (a
    // = 1) AND (b = 2 OR c = 3). Without them the AND would bind first and rows with c = 3 would
    // pass whatever their a is.
    if (!extra.isEmpty())
        filter = filter.isEmpty() ? extra : QStringLiteral("(%1) AND (%2)").arg(filter, extra);
    // A Sort of blanks alone counts as none, so the new set takes the order this one was built in.
    const QString sort = impl_->sortProp.trimmed().isEmpty() ? impl_->builtSort : impl_->sortProp;
    // A set that reads its rows as it opens reports a damaged file itself: this set's keys,
    // not read yet, would only read the whole table once more. Keys that met another
    // program's write are read again when needed: the new set tries for itself.
    if (type == RecordsetType::Snapshot || !filter.isEmpty() || !sort.trimmed().isEmpty()) {
        if (!impl_->keysError.isOk() && !impl_->keysPending)
            return impl_->keysError;
    } else {
        // Here the new set has no filter, no sort and is no snapshot, so this set's keys are read
        // first and a file that cannot be read is reported now.
        RS_REQUIRE();
    }
    if (auto st = impl_->checkOpen(); !st)
        return st;
    QStringList columns;
    // The list stays empty when this set shows all the table's fields; only a narrower set names
    // its columns, so the new one shows the same fields.
    if (int(impl_->visible.size()) != impl_->table.fields.size())
        for (int o : impl_->visible)
            columns << impl_->table.fields[o].name;
    auto r = RecordsetImpl::open(impl_->conn, impl_->table.name, columns, filter, sort, type);
    if (!r)
        return r.status();
    return Recordset(r.value());
}

Result<bool> Recordset::placeAdded() {
    RS_REQUIRE();
    return impl_->placeAdded();
}

Result<Recordset> Recordset::clone() const {
    RS_REQUIRE();
    auto r = impl_->cloneImpl();
    if (!r)
        return r.status();
    return Recordset(r.value());
}

Status Recordset::readStatus() const {
    // No RS_REQUIRE here: it could start a read of the keys, and this call only tells how the last
    // try went.
    return impl_ ? impl_->keysError : notSet();
}

Status Recordset::requery() {
    RS_REQUIRE();
    // A closed set can pass RS_REQUIRE, so it is stopped here before the rebuild.
    if (auto st = impl_->checkOpen(); !st)
        return st;
    return impl_->rebuild();
}

} // namespace plat::db
