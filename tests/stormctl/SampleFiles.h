#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/KeyboardModel.h"

namespace stormctl::test {

// Canonical files made from a model with a bit of everything: fixed functions, a recorded
// macro, a launch key, text beyond ASCII, bound hotkeys and lighting per profile.
class SampleFiles {
  public:
    static stormcrest::core::KeyboardModel model();
    static std::vector<std::uint8_t> store();
    static std::vector<std::uint8_t> profile();
    static std::vector<std::uint8_t> macro();

    // Byte offsets of fields in the files, for tests that damage them.
    static std::size_t storeSlotOffset(std::size_t profile, std::size_t slot);
    static std::size_t functionEntryOffset(std::size_t index);
    static std::size_t storeLightingOffset(std::size_t profile, std::size_t field);
    static std::size_t storeBindingOffset(std::size_t profile, std::size_t k);

    static void putU16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value);
    static void putU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);
};

}  // namespace stormctl::test
