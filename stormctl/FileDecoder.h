#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/FileFault.h"
#include "stormctl/Document.h"

namespace stormctl {

// Reads a store, profile or macro file, telling the kind by header and size.
class FileDecoder {
  public:
    struct Decoded {
        std::optional<Document> document;
        stormcrest::core::FileFault fault = stormcrest::core::FileFault::None;
    };

    static Decoded decode(std::span<const std::uint8_t> bytes);
};

}  // namespace stormctl
