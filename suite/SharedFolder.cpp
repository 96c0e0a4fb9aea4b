#include "suite/SharedFolder.h"

#include <cstddef>
#include <string_view>
#include <system_error>

#include "platform/posix/FileRegistry.h"
#include "core/TextCodec.h"

namespace suite {
namespace {

constexpr std::u16string_view ShellFoldersKey =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr std::u16string_view CommonDocumentsValue = u"Common Documents";
constexpr std::size_t CommonDocumentsBufferUnits = 512;
constexpr const char* ProgramFolderName = "ZentorVyrel";

std::optional<std::filesystem::path> inProgramFolder(const char* fileName) {
    auto folder = SharedFolder::programFolder();
    if (!folder) return std::nullopt;
    return *folder / fileName;
}

}  // namespace

std::optional<std::filesystem::path> SharedFolder::documents() {
    const auto text = platform::FileRegistry::readString(platform::Hive::Machine, ShellFoldersKey, CommonDocumentsValue,
                                               CommonDocumentsBufferUnits);
    // An empty value would turn every file into one relative to the working folder.
    if (!text || text->empty()) return std::nullopt;
    return std::filesystem::path(stormcrest::core::TextCodec::toUtf8(*text));
}

std::optional<std::filesystem::path> SharedFolder::programFolder() {
    auto folder = documents();
    if (!folder) return std::nullopt;
    return *folder / ProgramFolderName;
}

std::optional<std::filesystem::path> SharedFolder::storeFile() {
    return inProgramFolder("KFile.ZN3");
}

std::optional<std::filesystem::path> SharedFolder::launchPathFile() {
    return inProgramFolder("LaunchPath.ini");
}

bool SharedFolder::ensureFolder() {
    const auto folder = programFolder();
    if (!folder) return false;
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    return !error && std::filesystem::is_directory(*folder, error);
}

}  // namespace suite
