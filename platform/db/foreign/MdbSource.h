#pragma once

#include "platform/db/foreign/ForeignSource.h"

namespace plat::db {

// The user tables of a legacy Jet 3 or Jet 4 .mdb file, read only through libmdb.
class MdbSource : public ForeignSource {
public:
    MdbSource();
    ~MdbSource() override;
    MdbSource(const MdbSource&) = delete;
    MdbSource& operator=(const MdbSource&) = delete;

    bool open(const QString& path);
    bool isOpen() const { return handle_ != nullptr; }
    void close();

    QStringList tableNames() const override;
    std::optional<std::vector<ForeignColumn>> columns(const QString& table) override;
    std::optional<ForeignTableData> readTable(const QString& table) override;

private:
    // Stored table name for a name given in any case; empty when there is none.
    QString storedName(const QString& table) const;

    void* handle_ = nullptr; // MdbHandle, kept out of the header with its glib includes
};

} // namespace plat::db
