#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/ConfigurationImage.h"
#include "core/FileFault.h"

namespace stormcrest::core {

// The store file (KFile.ZN3) and the single-profile file (*.ZN3): one header, one function
// table of 128 16-bit entries, the stored key records, the bindings and the lighting.
class ConfigurationFile {
  public:
    static constexpr std::size_t HeaderOffset = 0;
    static constexpr std::size_t FunctionTableOffset = 32;
    static constexpr std::size_t FunctionTableEntries = 128;
    static constexpr std::size_t RecordsOffset = 288;
    static constexpr std::size_t StoreFileSize = 116948;
    static constexpr std::size_t ProfileFileSize = 23620;
    // Longer files are read and their extra bytes ignored, up to this much; no file of ours
    // comes near it.
    static constexpr std::size_t ReadLimit = 1024 * 1024;

    struct Layout {
        std::size_t slotCount;
        std::size_t bindingCount;
        std::size_t lightingCount;
        std::size_t bindingsOffset;
        std::size_t lightingOffset;
        std::size_t size;
    };
    static Layout layout(ConfigurationFileKind kind);

    struct Parsed {
        std::optional<ConfigurationImage> image;
        FileFault fault = FileFault::None;
    };
    // A file shorter than its format or with a foreign header is not read at all.
    static Parsed parse(ConfigurationFileKind kind, std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> serialize(const ConfigurationImage& image);
};

}  // namespace stormcrest::core
