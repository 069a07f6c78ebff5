#pragma once

#include "platform/forms/Control.h"

namespace plat::forms {

// Data control: which database file and which record source (table name or SELECT) its
// bound controls show. The runtime keeps the settings; the program's binding opens the
// records in onRefresh (Refresh from code, and when the window shows it) and fills the
// controls bound to it by name (a grid's DataSource).
class DataControl : public Control {
public:
    DataControl(Form& form, const ControlDesign& design, QWidget* parent);

    QString databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& path) { databaseName_ = path; }
    QString recordSource() const { return recordSource_; }
    void setRecordSource(const QString& source) { recordSource_ = source; }
    QString connect() const { return connect_; }
    void setConnect(const QString& c) { connect_ = c; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    bool exclusive() const { return exclusive_; }
    void setExclusive(bool on) { exclusive_ = on; }
    QString caption() const { return caption_; }
    void setCaption(const QString& text) { caption_ = text; }

    // Refresh: raises onRefresh, where the binding (re)opens the records.
    void refresh();
    std::function<void()> onRefresh;
    // The binding moved to another record.
    std::function<void()> onReposition;

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void applyDesign(const ControlDesign& design) override;

private:
    QString databaseName_, recordSource_, connect_ = QStringLiteral("Access"), caption_;
    bool readOnly_ = false, exclusive_ = false;
};

} // namespace plat::forms
