#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>

#include "stormctl/Document.h"

namespace stormctl {

// The readable listing of a file for show, its kind first. Values are printed as the file holds
// them, so a value out of its range shows as "invalid (N)".
class SummaryPrinter {
  public:
    explicit SummaryPrinter(std::ostream& out) : out_(out) {}

    // bytesPastFormat: what the file holds after its format's end, which the listing leaves out.
    void print(const Document& document, std::size_t bytesPastFormat = 0);

  private:
    void printProfile(const Document& document, std::size_t profile);
    void printKey(const stormcrest::core::StoredSlot& slot, std::size_t index);
    void printRecordEvents(const stormcrest::core::TKeyRecord& record);
    void printBindings(std::span<const std::int32_t> bindings);
    void printLighting(std::span<const std::int32_t> lighting);
    void printMacro(const stormcrest::core::MacroFile::Image& macro);

    std::ostream& out_;
};

}  // namespace stormctl
