#pragma once

#include <QString>
#include <array>

namespace transvik {

// The Portuguese address table as the copy tool shows and copies it.
namespace AddressColumns {

constexpr int kSlotCount = 33; // display slots 0 (the note) to 32 (the type flags)
constexpr int kPartnerCount = 10;

struct Slot {
    const char* column;  // column read into the slot
    const char* caption; // caption of its search option (slots 1..32)
    const char* search;  // bracketed search column; "" keeps the previous one
};

// Index = slot number.
extern const std::array<Slot, kSlotCount> kSlots;

// Rows of the left column from the top: slot numbers.
extern const std::array<int, 32> kRowOrder;

// Where a written column takes its value from.
enum class From { Slot, PartnerName, PartnerNumber, Source };

struct CopyItem {
    const char* column;
    From from;
    int number; // slot or partner number
};

// The destination row, column by column in writing order (82 columns).
extern const std::array<CopyItem, 82> kCopyOrder;

// Name of partner k's columns: "A1".."A10", "B1".."B10".
QString partnerNameColumn(int k);
QString partnerNumberColumn(int k);

} // namespace AddressColumns

} // namespace transvik
