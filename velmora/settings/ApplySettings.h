#pragma once

#include "platform/forms/ControlAccess.h"
#include "velmora/settings/SettingsItems.h"

#include <QStringList>
#include <functional>

namespace velmora::settings {

// Puts Settings(1..196), as just read from a settings file, onto the windows' controls,
// with progress on the splash window. A damaged item (a value its conversion cannot
// read, a control that refuses it or does not exist) is skipped and the rest goes on.
class ApplySettings {
public:
    struct Hooks {
        std::function<void()> fitSplashPicture; // fits AboutBox.Image3 after a new picture
        std::function<void()> fitEntryPicture;  // fits Hauptmaske.Image2
    };
    struct Result {
        int applied = 0;
        QStringList skipped; // "item 69 config.Check3D6.Value" for each skipped assignment
    };

    ApplySettings(plat::forms::ControlAccess& access, SettingsArray& settings,
                  std::array<QString, 9>& typeNames, Hooks hooks = {});
    Result run();

    // The ten progress steps on AboutBox: bar width and status text.
    struct Step {
        int width;
        const char* text;
    };
    static const Step kSteps[10];

private:
    void progress(int step);
    // Items whose control is the one the settings writer reads them from; true when one
    // went in.
    bool items(std::initializer_list<int> numbers);
    bool assign(int item, const plat::forms::ControlRef& ref, const QString& property, Encoding encoding);
    // The number at the start of the item's text, never refused by the conversion.
    void assignNumber(int item, const plat::forms::ControlRef& ref, const QString& property);
    bool put(int item, const plat::forms::ControlRef& ref, const QString& property, const QVariant& value);
    void skip(int item, const plat::forms::ControlRef& ref, const QString& property);

    void closeWindows();
    void splashPicture();
    void generalOptions();
    void labelLayout();
    void entryTypes();
    void sortOrder();
    void positions();
    void colours();
    void fonts();
    void columnFallbacks();

    plat::forms::ControlAccess& access_;
    SettingsArray& s_;
    std::array<QString, 9>& typeNames_;
    Hooks hooks_;
    Result result_;
    bool mainPlaced_ = false; // the file gave the main window's place
};

} // namespace velmora::settings
