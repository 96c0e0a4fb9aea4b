// Feeds arbitrary bytes to the store and profile readers and to the model loader.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/ConfigurationFile.h"
#include "core/ConfigurationMapper.h"

namespace {

void check(stormcrest::core::ConfigurationFileKind kind, std::span<const std::uint8_t> bytes) {
    using namespace stormcrest::core;
    const auto parsed = ConfigurationFile::parse(kind, bytes);
    if (!parsed.image) return;
    // What the writer makes of a read file must read back to the same file.
    const auto written = ConfigurationFile::serialize(*parsed.image);
    const auto reread = ConfigurationFile::parse(kind, written);
    if (!reread.image || ConfigurationFile::serialize(*reread.image) != written) std::abort();

    KeyboardModel model;
    model.setLaunchCodes();
    if (kind == ConfigurationFileKind::Store) {
        ConfigurationMapper::loadStore(*parsed.image, model);
    } else {
        ConfigurationMapper::loadProfile(*parsed.image, model, 4);
    }
    model.deriveFunctionCodes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    check(stormcrest::core::ConfigurationFileKind::Store, bytes);
    check(stormcrest::core::ConfigurationFileKind::Profile, bytes);
    return 0;
}
