#pragma once

#include <QString>

#include <array>
#include <functional>

namespace plat::forms {
class Application;
}

namespace orbendal {

using PlannerSettingsArray = std::array<QString, 201>;

// Plenvo.CFG: 106 values by position, written from the live windows and put back into
// them by the main window's load. An item whose window does not exist (yet) is carried
// from the array unchanged, as items 95 to 104 always are.
class PlannerSettingsFile {
public:
    static constexpr int ItemCount = 106;
    static constexpr const char* FileName = "Plenvo.CFG";

    struct WriteResult {
        bool ok = false;
        QString error; // why the file could not be written (the old file stays)
    };

    // Reads up to 106 values into settings(1..); items the file lacks become empty texts.
    // False when the file cannot be read (every item is then empty).
    static bool read(const QString& path, PlannerSettingsArray& settings);

    // Writes the 106 items from the windows of app (items of missing windows from settings),
    // through a temporary file, so a failure keeps the old file.
    static WriteResult write(const QString& path, plat::forms::Application& app,
                             const PlannerSettingsArray& settings);

    // Puts the items into the windows, item by item in the order of the main window's load;
    // an item that does not convert leaves the control's designed value. `progress` is told
    // the splash bar widths of the load as they are reached.
    static void apply(plat::forms::Application& app, const PlannerSettingsArray& settings,
                      const std::function<void(int)>& progress = {});
};

} // namespace orbendal
