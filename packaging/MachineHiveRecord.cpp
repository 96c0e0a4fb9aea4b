#include "packaging/MachineHiveRecord.h"

#include <cstddef>
#include <string_view>

#include "core/TextCodec.h"
#include "platform/posix/FileRegistry.h"
#include "shared/BuildSettings.h"

namespace packaging {
namespace {

using stormcrest::core::TextCodec;

// The programs read the paths into 512 units and the version into 24, terminator included; a
// longer value would be cut without a word, so it is refused here instead.
constexpr std::size_t PathBufferUnits = 512;
constexpr std::size_t VersionBufferUnits = 24;

std::u16string uninstallKey() {
    return u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" +
           TextCodec::toUtf16(shared::UninstallKeyId);
}

}  // namespace

std::optional<std::string> MachineHiveRecord::write() const {
    if (auto problem = checkFits()) return problem;
    const std::string hiveFile = platform::FileRegistry::hiveFile(platform::Hive::Machine).string();
    for (const auto& value : values()) {
        if (!platform::FileRegistry::writeString(platform::Hive::Machine, value.key, value.name,
                                                 TextCodec::toUtf16(value.text),
                                                 platform::CreateKey::Yes)) {
            return "cannot write " + TextCodec::toUtf8(value.name) + " to " + hiveFile +
                   " (not writable, or not a text file that can be rewritten as it is)";
        }
    }
    return std::nullopt;
}

// Everything is checked before the first write, so a bad value leaves the hive as it was.
std::optional<std::string> MachineHiveRecord::checkFits() const {
    if (!appPath.starts_with('/') || !appPath.ends_with('/')) {
        return "the installation folder \"" + appPath + "\" must be absolute and end with '/'";
    }
    if (documents && !documents->is_absolute()) {
        return "the shared documents folder \"" + documents->string() + "\" must be absolute";
    }
    if (displayVersion.empty()) return std::string("the version is empty");
    for (const auto& value : values()) {
        if (value.text.find_first_of("\r\n") != std::string::npos) {
            return TextCodec::toUtf8(value.name) + " cannot hold a line break";
        }
        if (TextCodec::toUtf16(value.text).size() >= value.bufferUnits) {
            return TextCodec::toUtf8(value.name) + " \"" + value.text +
                   "\" is longer than the programs read (" + std::to_string(value.bufferUnits - 1) +
                   " units)";
        }
    }
    return std::nullopt;
}

std::vector<MachineHiveRecord::Value> MachineHiveRecord::values() const {
    std::vector<Value> recorded{
        {u"SOFTWARE\\Stormcrest", u"AppPath", appPath, PathBufferUnits},
        {uninstallKey(), u"DisplayVersion", displayVersion, VersionBufferUnits},
    };
    if (documents) {
        recorded.insert(
            recorded.begin() + 1,
            Value{u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                  u"Common Documents", documents->string(), PathBufferUnits});
    }
    return recorded;
}

}  // namespace packaging
