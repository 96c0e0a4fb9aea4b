#pragma once

#include <cstddef>

#include "core/MacroEvent.h"
#include "core/TKeySlot.h"

namespace stormcrest::core {

// The macro held in a key record: up to 20 events packed from position 0, and a repeat mode.
class MacroRecord {
  public:
    static constexpr std::size_t MaxPressesInARow = 6;
    static constexpr std::uint8_t HighestEventCode = 250;

    static MacroEvent event(const TKeyRecord& record, std::size_t position);
    static void setEvent(TKeyRecord& record, std::size_t position, MacroEvent event);
    // Positions up to and including the last one with an event code.
    static std::size_t eventCount(const TKeyRecord& record);
    // At most six presses in a row: a release resets the count, an empty position is skipped.
    static bool withinMakeLimit(const TKeyRecord& record);
    // The events with a code (codes above 250 are none) packed from position 0 in their order;
    // the kind byte kept.
    static TKeyRecord compacted(const TKeyRecord& record);
    // The record with the last event, and no other, marked as the last.
    static TKeyRecord committed(TKeyRecord working);
    // Marks the last event, then stores the record into the slot under the name "MACRO".
    static void commit(TKeyRecord working, TKeySlot& slot);
};

}  // namespace stormcrest::core
