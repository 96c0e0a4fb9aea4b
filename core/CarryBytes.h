#pragma once

#include <array>
#include <cstdint>

#include "core/DecodedInputReport.h"

namespace stormcrest::core {

// The keyboard bytes just past the key area (2874) and past the last binding (0x1F54..0x1F57).
// The model holds nothing for them, so writes that spill onto them repeat what was last read
// there, and 0 when nothing was.
class CarryBytes {
  public:
    void remember(const ReadReply& reply);
    std::uint8_t at(std::uint16_t address) const;

  private:
    static int indexOf(std::uint16_t address);

    std::array<std::uint8_t, 5> values_{};
};

}  // namespace stormcrest::core
