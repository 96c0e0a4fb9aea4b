#include "suite/LaunchPathFile.h"

#include <string>
#include <system_error>
#include <utility>

#include "platform/posix/IniFile.h"

namespace suite {
namespace {

constexpr std::u16string_view NoPath = u" ";
constexpr std::size_t PathBufferUnits = 1024;

std::u16string decimal(std::size_t number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string sectionFor(std::size_t profile) {
    return u"Profile" + decimal(profile);
}

}  // namespace

LaunchPathFile::LaunchPathFile(std::filesystem::path file) : file_(std::move(file)) {}

bool LaunchPathFile::write(std::size_t profile, std::size_t slot, std::u16string_view path) {
    if (file_.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file_.parent_path(), ignored);
    }
    return platform::IniFile::writeString(file_, sectionFor(profile), decimal(slot), path);
}

std::u16string LaunchPathFile::read(std::size_t profile, std::size_t slot) const {
    return platform::IniFile::readString(file_, sectionFor(profile), decimal(slot), NoPath, PathBufferUnits);
}

}  // namespace suite
