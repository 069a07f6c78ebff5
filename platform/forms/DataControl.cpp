/*
 * Keeps the settings that name a database and a record source, and shows the caption in a label.
 * Apart from the caption, writing a setting by name stores the value and nothing more, so code
 * that changes the source has to call refresh() before the handler behind it can reopen the
 * records.
 */
#include "platform/forms/DataControl.h"

#include "platform/forms/PropertyName.h"

#include <QLabel>

namespace plat::forms {

DataControl::DataControl(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, new QLabel(parent)) {}

void DataControl::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    setCaption(QString::fromUtf8(design.caption));
    // setCaption() stores the text without touching the label, so it is copied over here and again
    // in set().
    static_cast<QLabel*>(widget_)->setText(caption_);
}

void DataControl::refresh() {
    raise("Refresh", onRefresh);
}

QVariant DataControl::get(const QString& p, int index) const {
    if (is(p, "DatabaseName"))
        return databaseName_;
    if (is(p, "RecordSource"))
        return recordSource_;
    if (is(p, "Connect"))
        return connect_;
    if (is(p, "ReadOnly"))
        return readOnly_;
    if (is(p, "Exclusive"))
        return exclusive_;
    if (is(p, "Caption"))
        return caption_;
    return Control::get(p, index);
}

bool DataControl::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "DatabaseName"))
        setDatabaseName(v.toString());
    else if (is(p, "RecordSource"))
        setRecordSource(v.toString());
    else if (is(p, "Connect"))
        setConnect(v.toString());
    else if (is(p, "ReadOnly"))
        setReadOnly(v.toBool());
    else if (is(p, "Exclusive"))
        setExclusive(v.toBool());
    else if (is(p, "Caption")) {
        setCaption(v.toString());
        static_cast<QLabel*>(widget_)->setText(caption_);
    } else
        return Control::set(p, v, index);
    // True says that the name was handled here, not that the value changed.
    return true;
}

} // namespace plat::forms
