#pragma once

#include "platform/forms/ControlRef.h"

#include <array>

namespace velmora::settings {

// How one value of velmora.cfg is written.
enum class Encoding { Text, Boolean, Integer, Long, Single };

// Where the writer takes a value from.
enum class Source {
    Control, // a property of a live control (or of a window itself)
    Carried, // the element of Settings with the item's number, unchanged
    Literal, // a fixed text
    Empty    // always the empty text
};

struct SettingsItem {
    int number = 0;
    Encoding encoding = Encoding::Text;
    Source source = Source::Carried;
    plat::forms::ControlRef control; // Source::Control
    QString property;                // Source::Control
    QString literal;                 // Source::Literal
};

constexpr int SettingsItemCount = 196;

// The module's settings array: elements 1..196 hold the items by position.
using SettingsArray = std::array<QString, 201>;

// The 196 items of velmora.cfg; element 0 is unused so that items[i].number == i.
const std::array<SettingsItem, SettingsItemCount + 1>& settingsItems();

} // namespace velmora::settings
