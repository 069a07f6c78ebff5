#pragma once

#include "platform/shared/BackupCopy.h"
#include "platform/shared/BackupWindow.h"

namespace orbendal {

// The planner's backup window: the planner database copied to the chosen place, the
// settings file written, then the program ends. Place and folder are settings items 19
// and 10.
class Form5 : public plat::shared::BackupWindow {
public:
    Form5();

    // Settings positions of the target's place and folder.
    static constexpr int PlaceItem = 19;
    static constexpr int FolderItem = 10;

    // "Kopieren + Beenden".
    void CopyAndExit();

protected:
    QString workDir() const override;
    QString dbFileName() const override;
    QString setting(int item) const override;
    void setSetting(int item, const QString& value) override;
    void setStatus(const QString& text) override;
    void backup() override { CopyAndExit(); }
    void reopenAfterFailure() override;
};

} // namespace orbendal
