#include "suite/LanguageFile.h"

#include <string_view>
#include <system_error>

#include "core/LanguageId.h"
#include "core/TextCodec.h"
#include "platform/posix/IniFile.h"
#include "suite/InstallPaths.h"

namespace suite {
namespace {

constexpr std::u16string_view Section = u"LNG";
constexpr std::string_view FileName = "UILANG.lng";

}  // namespace

bool LanguageFile::find() {
    path_.clear();
    texts_ = {};
    const auto folder = InstallPaths::stormcrestAppPath();
    if (!folder || folder->empty()) return false;
    const std::filesystem::path candidate =
        std::filesystem::path(stormcrest::core::TextCodec::toUtf8(*folder)) / FileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(candidate, error)) return false;
    path_ = candidate;
    // Read within the profile reads' bound; a file past it, or unreadable, holds no texts.
    if (const auto entries = platform::IniFile::readSection(path_, Section))
        texts_ = stormcrest::core::LanguageTable(*entries);
    return true;
}

std::optional<std::u16string> LanguageFile::lookup(std::int32_t identifier) const {
    if (!found()) return std::nullopt;
    return texts_.text(identifier);
}

std::int32_t LanguageFile::languageId() const {
    if (!found()) return stormcrest::core::LanguageId::Default;
    return texts_.languageId();
}

}  // namespace suite
