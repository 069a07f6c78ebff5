#pragma once

#include <QString>

namespace velmora {

class Hauptmaske;

// The caption file of the 25 field captions (standart.den and other .den files).
class FieldCaptionFile {
public:
    enum class FixedSet { Menu, Startup };
    // Reads up to 25 items into the window's caption list and the captions, then sets the
    // fixed captions of the set back. False when the file cannot be opened (the missing
    // items keep the list's values all the same).
    static bool read(const QString& path, FixedSet fixed);
    // Writes the 25 captions the labels show, through a temporary file renamed at the
    // end; false (with the reason) when it cannot be written.
    static bool write(const QString& path, QString* error = nullptr);
    // The stored caption of a label.
    static QString storedCaption(int index);
};

} // namespace velmora
