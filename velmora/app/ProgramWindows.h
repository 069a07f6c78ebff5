/*
 * Connects the start-up code to the real windows through the StartupWindows interface; the two
 * returned callbacks look up the main window when they run, not when they are made.
 */
#pragma once

#include "velmora/core/Startup.h"

namespace velmora {

// The windows start-up shows in the running program.
class ProgramWindows : public StartupWindows {
public:
    bool askPassword() override;
    void showSplash(const QString& fileName, const QString& workDir, const QString& table, bool red) override;
    void splashProgress(int barWidth, const QString& status) override;
    void showMainWindow(bool entryCommands) override;
    std::function<void()> damagedAfterStart() const override;
    std::function<void()> checkChanged() const override;
};

} // namespace velmora
