#include "suite/InstallPaths.h"

#include <cstddef>
#include <string_view>

#include "core/TextCodec.h"
#include "platform/posix/FileRegistry.h"
#include "shared/BuildSettings.h"

namespace suite {
namespace {

constexpr std::u16string_view AppPathValue = u"AppPath";
constexpr std::size_t AppPathBufferUnits = 512;
// The version was read into 48 bytes, 24 UTF-16 units with the terminator.
constexpr std::size_t DisplayVersionBufferUnits = 24;

std::u16string uninstallKey() {
    return u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" +
           stormcrest::core::TextCodec::toUtf16(shared::UninstallKeyId);
}

}  // namespace

std::optional<std::u16string> InstallPaths::stormcrestAppPath() {
    return platform::FileRegistry::readString(platform::Hive::Machine, u"SOFTWARE\\Stormcrest",
                                              AppPathValue, AppPathBufferUnits);
}

std::optional<std::u16string> InstallPaths::zentorAppPath() {
    return platform::FileRegistry::readString(platform::Hive::Machine, u"SOFTWARE\\Zentor Game Key",
                                              AppPathValue, AppPathBufferUnits);
}

std::optional<std::u16string> InstallPaths::displayVersion() {
    return platform::FileRegistry::readString(platform::Hive::Machine, uninstallKey(),
                                              u"DisplayVersion", DisplayVersionBufferUnits);
}

}  // namespace suite
