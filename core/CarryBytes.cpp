/*
 * Keeps the last-read values of five addresses the model does not hold, filled from read replies
 * for building writes.
 */
#include "core/CarryBytes.h"

#include <cstddef>

#include "core/MemoryMap.h"

namespace stormcrest::core {
namespace {

// First address after the bindings; it and the next three take indices 1..4.
constexpr std::uint16_t FirstPastBindings = MemoryMap::BindingsStart + MemoryMap::BindingCount;
constexpr std::uint16_t BindingSpill = 4;

}  // namespace

int CarryBytes::indexOf(std::uint16_t address) {
    if (address == MemoryMap::KeyAreaEnd) return 0;
    if (address >= FirstPastBindings && address < FirstPastBindings + BindingSpill) {
        return 1 + (address - FirstPastBindings);
    }
    return -1;
}

void CarryBytes::remember(const ReadReply& reply) {
    for (std::size_t i = 0; i < reply.data.size(); ++i) {
        // A byte is kept only when its address is tracked; a later reply overwrites an earlier
        // one.
        const int index = indexOf(static_cast<std::uint16_t>(reply.address + i));
        if (index >= 0) values_[static_cast<std::size_t>(index)] = reply.data[i];
    }
}

std::uint8_t CarryBytes::at(std::uint16_t address) const {
    const int index = indexOf(address);
    return index >= 0 ? values_[static_cast<std::size_t>(index)] : 0;
}

}  // namespace stormcrest::core
