/*
 * Reads and writes the events of a key record as pairs of code and flags bytes, with position i at
 * bytes 2i and 2i+1. It also counts the events, checks the press limit, and packs and marks
 * records.
 */
#include "core/MacroRecord.h"

namespace stormcrest::core {

MacroEvent MacroRecord::event(const TKeyRecord& record, std::size_t position) {
    return {record.eventCode(position), record.eventFlags(position)};
}

void MacroRecord::setEvent(TKeyRecord& record, std::size_t position, MacroEvent event) {
    record.bytes[2 * position] = event.code;
    record.bytes[2 * position + 1] = event.flags;
}

std::size_t MacroRecord::eventCount(const TKeyRecord& record) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < TKeyRecord::EventCount; ++i) {
        // Gaps are counted: codes at positions 0 and 3 only give a count of 4.
        if (record.eventCode(i) != 0) count = i + 1;
    }
    return count;
}

bool MacroRecord::withinMakeLimit(const TKeyRecord& record) {
    std::size_t pressesInARow = 0;
    for (std::size_t i = 0; i < TKeyRecord::EventCount; ++i) {
        const MacroEvent current = event(record, i);
        if (current.empty()) continue;
        if (current.released()) {
            pressesInARow = 0;
        } else if (++pressesInARow > MaxPressesInARow) {
            return false;
        }
    }
    return true;
}

TKeyRecord MacroRecord::compacted(const TKeyRecord& record) {
    TKeyRecord packed;
    packed.setKind(record.kind());
    std::size_t next = 0;
    for (std::size_t i = 0; i < TKeyRecord::EventCount; ++i) {
        const MacroEvent current = event(record, i);
        // Codes above HighestEventCode are dropped as if empty, and the positions of packed that
        // stay unfilled keep their defaults.
        if (current.empty() || current.code > HighestEventCode) continue;
        setEvent(packed, next++, current);
    }
    return packed;
}

TKeyRecord MacroRecord::committed(TKeyRecord working) {
    // The flag is cleared everywhere first, so a flag left on an earlier event by a move or a
    // deletion is removed.
    for (std::size_t i = 0; i < TKeyRecord::EventCount; ++i) {
        working.bytes[2 * i + 1] &= static_cast<std::uint8_t>(~MacroEvent::LastEventFlag);
    }
    const std::size_t count = eventCount(working);
    // 2 * count - 1 is the flags byte of position count - 1; for example, 5 events mark byte 9.
    if (count > 0) working.bytes[2 * count - 1] |= MacroEvent::LastEventFlag;
    return working;
}

void MacroRecord::commit(TKeyRecord working, TKeySlot& slot) {
    slot.keyRecord = committed(working);
    slot.name.assign(u"MACRO");
}

}  // namespace stormcrest::core
