#pragma once

#include <QString>

namespace velmora {

// The program folder (database list, default database, templates, sounds). On first
// start it is filled from the shipped data folder, and the databases the start-up needs
// are made from their schemas where they are missing.
class ProgramFolder {
public:
    // Copies the files of dataDir that the program folder lacks (existing files are kept)
    // and makes GlobalView.mdb, the default velmora.mdb and Telephone.mdb when missing.
    // Returns false with a German sentence in error when a database cannot be made.
    static bool prepare(const QString& dataDir, QString* error = nullptr);

    // The folder the suite ships its data in (schemas, sounds, pictures, templates).
    static QString shippedDataDir();
};

} // namespace velmora
