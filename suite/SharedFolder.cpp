#include "suite/SharedFolder.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/TextCodec.h"
#include "platform/posix/DebugLog.h"
#include "platform/posix/FileRegistry.h"
#include "platform/posix/PrivateFolder.h"
#include "platform/posix/XdgBaseFolder.h"

namespace suite {
namespace {

constexpr std::u16string_view ShellFoldersKey =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr std::u16string_view CommonDocumentsValue = u"Common Documents";
constexpr std::size_t CommonDocumentsBufferUnits = 512;
constexpr const char* ProgramFolderName = "ZentorVyrel";
constexpr const char* PerUserFolderName = "stormcrest";

// The folder the machine hive names, else the user's own data folder (a package names none, since
// no one user installs it).
struct DocumentsFolder {
    std::filesystem::path folder;
    bool perUser = false;
};

std::optional<DocumentsFolder> documentsFolder() {
    const auto text = platform::FileRegistry::readString(
        platform::Hive::Machine, ShellFoldersKey, CommonDocumentsValue, CommonDocumentsBufferUnits);
    // An empty value would turn every file into one relative to the working folder.
    if (text && !text->empty()) {
        return DocumentsFolder{std::filesystem::path(stormcrest::core::TextCodec::toUtf8(*text))};
    }
    const auto data = platform::XdgBaseFolder::data();
    if (!data) return std::nullopt;
    return DocumentsFolder{*data / PerUserFolderName, true};
}

// Whoever else can write in these folders could plant a store, or the programs our launch keys
// start. A folder not made yet is fine: it will be made ours.
bool trustedOrMissing(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder, error))) return true;
    const std::string problem = platform::PrivateFolder::check(folder);
    if (problem.empty()) return true;
    platform::DebugLog::write("shared folder not used: " + problem);
    return false;
}

std::optional<std::filesystem::path> programFolderIn(const DocumentsFolder& documents) {
    const std::filesystem::path program = documents.folder / ProgramFolderName;
    if (!trustedOrMissing(documents.folder) || !trustedOrMissing(program)) return std::nullopt;
    return program;
}

std::optional<std::filesystem::path> inProgramFolder(const char* fileName) {
    auto folder = SharedFolder::programFolder();
    if (!folder) return std::nullopt;
    return *folder / fileName;
}

}  // namespace

std::optional<std::filesystem::path> SharedFolder::documents() {
    auto documents = documentsFolder();
    if (!documents) return std::nullopt;
    return std::move(documents->folder);
}

std::optional<std::filesystem::path> SharedFolder::programFolder() {
    const auto documents = documentsFolder();
    if (!documents) return std::nullopt;
    return programFolderIn(*documents);
}

std::optional<std::filesystem::path> SharedFolder::storeFile() {
    return inProgramFolder("KFile.ZN3");
}

std::optional<std::filesystem::path> SharedFolder::launchPathFile() {
    return inProgramFolder("LaunchPath.ini");
}

bool SharedFolder::ensureFolder() {
    const auto documents = documentsFolder();
    if (!documents) return false;
    const auto folder = programFolderIn(*documents);
    if (!folder) return false;
    // A new account may not have its data folder yet; a folder the machine hive names must be
    // there already.
    if (documents->perUser) platform::PrivateFolder::makeMissingParents(documents->folder);
    for (const auto& each : {folder->parent_path(), *folder}) {
        const std::string problem = platform::PrivateFolder::ensure(each);
        if (!problem.empty()) {
            platform::DebugLog::write("shared folder not used: " + problem);
            return false;
        }
    }
    return true;
}

}  // namespace suite
