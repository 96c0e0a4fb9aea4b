#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "stormctl/Document.h"

namespace stormctl {

// Reads a store, profile or macro file. The header tells a macro file; a configuration file is
// told by its size, which must be exactly that of one format unless the caller names the kind:
// a store file cut short must never pass for a profile file.
class FileDecoder {
  public:
    struct Decoded {
        std::optional<Document> document;
        std::string fault;
    };

    static Decoded decode(std::span<const std::uint8_t> bytes,
                          std::optional<DocumentKind> named = std::nullopt);
};

}  // namespace stormctl
