#pragma once

#include <array>
#include <cstdint>

#include "core/DecodedInputReport.h"
#include "core/HidCollection.h"
#include "core/ReportIds.h"

namespace stormcrest::core {

// Classifies the first ReportLength bytes of an input report (report identifier first). Only
// reports of the configured product are decoded.
class InputReportDecoder {
  public:
    explicit InputReportDecoder(std::uint16_t keyboardProductId) : productId_(keyboardProductId) {}

    DecodedInputReport decode(std::uint16_t productId, HidCollection source,
                              const std::array<std::uint8_t, ReportLength>& bytes) const;

  private:
    std::uint16_t productId_;
};

}  // namespace stormcrest::core
