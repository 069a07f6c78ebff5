#pragma once

#include "platform/db/Schema.h"
#include "platform/db/Status.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace plat::db {

class RecordsetImpl;

// One column of a recordset's current row, as the old Fields(...) item. A Field for a
// name the set does not have is "not valid": value() is Null, setValue() says
// FieldNotFound.
class Field {
public:
    Field() = default;

    bool isValid() const;
    QString name() const; // as the table spells it
    FieldType type() const;
    int size() const; // characters of a Text column, 0 for others
    int ordinal() const;

    QVariant value(Status* error = nullptr) const; // Null is QVariant()
    Status setValue(const QVariant& value);
    bool isNull() const { return value().isNull(); }
    QString text(Status* error = nullptr) const; // Null gives ""

private:
    friend class Recordset;
    Field(std::shared_ptr<RecordsetImpl> rs, int ordinal) : rs_(std::move(rs)), ordinal_(ordinal) {}
    std::shared_ptr<RecordsetImpl> rs_;
    int ordinal_ = -1;
};

} // namespace plat::db
