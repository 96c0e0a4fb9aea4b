// Feeds arbitrary bytes to the store and profile readers and to the model loader.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/ConfigurationFile.h"
#include "core/ConfigurationMapper.h"

namespace {

class DiscardingLaunchPathStore : public stormcrest::core::LaunchPathStore {
  public:
    bool write(std::size_t, std::size_t, std::u16string_view) override { return true; }
    std::u16string read(std::size_t, std::size_t) const override { return u" "; }
};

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
    DiscardingLaunchPathStore paths;
    if (kind == ConfigurationFileKind::Store) {
        ConfigurationMapper::loadStore(*parsed.image, model, paths);
    } else {
        ConfigurationMapper::loadProfile(*parsed.image, model, 4, paths);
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
