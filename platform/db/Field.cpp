/*
 * Reaches one column of a recordset by its position among the visible columns. Each accessor
 * checks that position anew, then has fieldOrdinal() turn it into the index in the table's field
 * list, which the recordset's read and write calls take.
 */
#include "platform/db/Field.h"

#include "platform/db/RecordsetImpl.h"

namespace plat::db {

bool Field::isValid() const {
    // The bound is the visible columns, not the table's: with three visible, 0 to 2 pass. A
    // default-constructed Field fails on the null rs_ before visible is touched.
    return rs_ && ordinal_ >= 0 && ordinal_ < int(rs_->visible.size());
}

QString Field::name() const {
    return isValid() ? rs_->table.fields[rs_->fieldOrdinal(ordinal_)].name : QString();
}

FieldType Field::type() const {
    // Text is also the answer for an invalid field, so only isValid() tells the two apart.
    return isValid() ? rs_->table.fields[rs_->fieldOrdinal(ordinal_)].type : FieldType::Text;
}

int Field::size() const {
    if (!isValid())
        return 0;
    const FieldDef& f = rs_->table.fields[rs_->fieldOrdinal(ordinal_)];
    return f.type == FieldType::Text ? f.size : 0;
}

int Field::ordinal() const {
    return isValid() ? ordinal_ : -1;
}

QVariant Field::value(Status* error) const {
    if (!isValid()) {
        if (error)
            *error = Status(ErrorCode::FieldNotFound,
                            QStringLiteral("Das Feld ist in dieser Auflistung nicht vorhanden."));
        return {};
    }
    QVariant v;
    const Status st = rs_->read(rs_->fieldOrdinal(ordinal_), v);
    // Success is stored too, so a status kept from an earlier call is overwritten.
    if (error)
        *error = st;
    return v;
}

QString Field::text(Status* error) const {
    QString t;
    const Status st = isValid()
                          ? rs_->readText(rs_->fieldOrdinal(ordinal_), t)
                          : Status(ErrorCode::FieldNotFound,
                                   QStringLiteral("Das Feld ist in dieser Auflistung nicht vorhanden."));
    if (error)
        *error = st;
    return t;
}

Status Field::setValue(const QVariant& value) {
    if (!isValid())
        return Status(ErrorCode::FieldNotFound,
                      QStringLiteral("Das Feld ist in dieser Auflistung nicht vorhanden."));
    return rs_->write(rs_->fieldOrdinal(ordinal_), value);
}

} // namespace plat::db
