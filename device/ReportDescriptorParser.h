#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "device/TopLevelCollection.h"

namespace device {

// Splits a HID report descriptor into its top-level (application) collections. Malformed
// descriptors give nullopt, never a crash.
class ReportDescriptorParser {
  public:
    static std::optional<std::vector<TopLevelCollection>> parse(
        std::span<const std::uint8_t> descriptor);
    // False only for a well-formed descriptor without Report ID items: its device sends and
    // takes reports without the identifier byte. A malformed one leaves reports as they are.
    static bool numbersReports(std::span<const std::uint8_t> descriptor);
    // Index of the collection an input report with this identifier belongs to.
    static std::optional<std::size_t> collectionOfInputReport(
        const std::vector<TopLevelCollection>& collections, std::uint8_t reportId);
};

}  // namespace device
