#pragma once

#include <array>

namespace fennick {

// The 28 target slots of the import: the fixed caption and the address column each stands for.
struct ImportSlot {
    const char* caption;
    const char* column;
};

constexpr int kSlotCount = 28;
extern const std::array<ImportSlot, kSlotCount> kImportSlots;

// Slot numbers in the order WriteImportRecord writes them; Firma (2) has its own rule and
// Tipo, recdate and rectime are written apart.
constexpr std::array<int, 3> kFirstWrites{17, 4, 5};
constexpr int kFirmaSlot = 2;
constexpr std::array<int, 8> kSecondWrites{3, 6, 10, 0, 1, 7, 8, 9};
constexpr std::array<int, 16> kThirdWrites{14, 15, 16, 20, 21, 18, 19, 23, 26, 27, 22, 24, 13, 11, 12, 25};

} // namespace fennick
