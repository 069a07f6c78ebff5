#pragma once

#include "platform/shared/BackupCopy.h"
#include "platform/shared/BackupWindow.h"

namespace velmora {

// The address book's backup window: the database and the data files of the working
// folder copied to the chosen place, settings, history and session counter written, then
// the program ends.
class Form5 : public plat::shared::BackupWindow {
public:
    Form5();

    // The data files copied after the database, each with the marks shown after it.
    struct File {
        const char* name;
        const char* marks;
    };
    static const File kFiles[21];

protected:
    QString workDir() const override;
    QString dbFileName() const override;
    QString setting(int item) const override;
    void setSetting(int item, const QString& value) override;
    void setStatus(const QString& text) override;
    void backup() override;
    void reopenAfterFailure() override;
};

} // namespace velmora
