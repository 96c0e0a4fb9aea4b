/*
 * Reads Rawtap's two records, passed as plain integers, by casting them to their record types, and
 * narrows each 32-bit id and usage field to 16 bits.
 */
#include "client/HidInput.h"

#include <algorithm>

#include "rawtap/Rawtap.h"

namespace client {

HidInput HidInput::unpack(std::uintptr_t source, std::intptr_t bytes) {
    const auto* from = reinterpret_cast<const HidInputSource*>(source);
    const auto* input = reinterpret_cast<const HidInputBytes*>(bytes);
    HidInput unpacked;
    // Vendor and product ids are 16 bits wide; the record gives each field a 32-bit word.
    unpacked.vendorId = static_cast<std::uint16_t>(from->vendorId);
    unpacked.productId = static_cast<std::uint16_t>(from->productId);
    unpacked.collection = {static_cast<std::uint16_t>(from->usagePage),
                           static_cast<std::uint16_t>(from->usage)};
    // copy_n takes exactly ReportLength bytes, so the record's byte field must hold at least that
    // many.
    std::copy_n(input->bytes, unpacked.bytes.size(), unpacked.bytes.begin());
    return unpacked;
}

std::uint16_t HidInput::vendorOf(std::uintptr_t source) {
    return static_cast<std::uint16_t>(reinterpret_cast<const HidInputSource*>(source)->vendorId);
}

}  // namespace client
