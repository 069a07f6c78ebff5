#pragma once

namespace velmora {

// Writes the place of the shown entry in AddressRs into the main window's Label8
// ("Eintrag 3 von 120 ", "Neuer Eintrag 121 ", "Ändern 3 von 120 ") with its colours and
// repaints it. False (Label8 unchanged) when the shown entry has no place in AddressRs.
bool ShowRecordPosition();

// Shows the active type filter on the button InfoTipo and marks the serial-letter list
// as stale.
void ShowTypeFilter();

// An old 32-bit colour number from its parts.
constexpr int Rgb(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

} // namespace velmora
