#include "suite/LanguageFile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

#include "core/LanguageId.h"
#include "core/LanguageStrings.h"
#include "core/TextCodec.h"
#include "platform/posix/IniFile.h"
#include "suite/InstallPaths.h"

namespace suite {
namespace {

constexpr std::u16string_view Section = u"LNG";
constexpr std::string_view FileName = "UILANG.lng";
// The texts were read into 512-unit buffers, terminator included.
constexpr std::size_t TextBufferUnits = 512;

std::u16string keyOf(std::int32_t identifier) {
    return stormcrest::core::TextCodec::toUtf16(std::to_string(identifier));
}

}  // namespace

bool LanguageFile::find() {
    path_.clear();
    const auto folder = InstallPaths::stormcrestAppPath();
    if (!folder || folder->empty()) return false;
    const std::filesystem::path candidate =
        std::filesystem::path(stormcrest::core::TextCodec::toUtf8(*folder)) / FileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(candidate, error)) return false;
    path_ = candidate;
    return true;
}

std::optional<std::u16string> LanguageFile::lookup(std::int32_t identifier) const {
    if (!found()) return std::nullopt;
    std::u16string text =
        platform::IniFile::readString(path_, Section, keyOf(identifier), u"", TextBufferUnits);
    if (text.empty()) return std::nullopt;
    return text;
}

std::int32_t LanguageFile::languageId() const {
    if (!found()) return stormcrest::core::LanguageId::Default;
    const auto value = platform::IniFile::readValue(
        path_, Section, keyOf(stormcrest::core::LanguageStrings::LanguageKey));
    if (!value) return stormcrest::core::LanguageId::parse(std::nullopt);
    return stormcrest::core::LanguageId::parse(*value);
}

}  // namespace suite
