#pragma once

#include <QString>

#include <array>
#include <span>

namespace velmora {

// dialer.cfg: the dialer's 46 values, one a line, as the sequential write statement writes
// them (texts in quotes, truth values as #TRUE#/#FALSE#, window edges as bare twips).
// The working copy lies in the working folder; the default copy in the program folder is
// only ever read.
class DialerSettingsFile {
public:
    static constexpr const char* FileName = "dialer.cfg";
    static constexpr int ItemCount = 46;
    // Elements 1..46 hold the items by position; truth values as "True"/"False".
    using Values = std::array<QString, 101>;

    enum class Kind { Text, Truth, Twips };
    // One item: where it comes from and goes to. window "" marks a reserved item (always
    // an empty text); control "@Top" / "@Left" is an edge of the window itself.
    struct Item {
        int number;
        Kind kind;
        const char* window;
        const char* control;
        bool applied; // false: written, never read back into a control
    };
    static std::span<const Item> items();

    // Reads up to 46 items from the file into values[1..]; returns how many were read
    // (0 when the file is missing). Elements not read keep their values.
    static int read(const QString& path, Values& values);
    // Writes items 1..46 from values through a temporary file; false with a German
    // sentence in error when the file cannot be written (the old file then stays).
    static bool write(const QString& path, const Values& values, QString* error = nullptr);
};

} // namespace velmora
