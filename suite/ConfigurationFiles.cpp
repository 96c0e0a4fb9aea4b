#include "suite/ConfigurationFiles.h"

#include <string>
#include <system_error>

#include "core/ConfigurationFile.h"
#include "core/ConfigurationMapper.h"
#include "core/LaunchPaths.h"
#include "platform/posix/AtomicFile.h"
#include "platform/posix/BoundedFile.h"
#include "platform/posix/DebugLog.h"
#include "platform/posix/FileAside.h"
#include "platform/posix/ReplacementCheck.h"
#include "suite/SharedFolder.h"
#include "suite/SharedLaunchPaths.h"
#include "suite/StoreHistory.h"

namespace suite {
namespace {

using stormcrest::core::ConfigurationFile;
using stormcrest::core::ConfigurationFileKind;
using stormcrest::core::ConfigurationMapper;
using stormcrest::core::FileFault;
using Outcome = ConfigurationFiles::Outcome;

Outcome outcomeOf(FileFault fault) {
    switch (fault) {
        case FileFault::None:
            return Outcome::Done;
        case FileFault::TooShort:
            return Outcome::TooShort;
        case FileFault::WrongHeader:
            return Outcome::WrongHeader;
    }
    return Outcome::CannotRead;
}

Outcome logged(Outcome outcome, const std::filesystem::path& file) {
    if (outcome != Outcome::Done) {
        platform::DebugLog::write(file.string() + ": " + ConfigurationFiles::describe(outcome));
    }
    return outcome;
}

Outcome unread(platform::BoundedFile::Fault fault, const std::filesystem::path& file) {
    platform::DebugLog::write(file.string() + ": " +
                              std::string(platform::BoundedFile::describe(fault)));
    return Outcome::CannotRead;
}

Outcome writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    if (file.empty()) return Outcome::CannotWrite;
    return logged(platform::AtomicFile::replace(file, bytes) ? Outcome::Done : Outcome::CannotWrite,
                  file);
}

// Reads and parses a file of the given kind; nullopt with the reason when it cannot be used.
struct ParsedFile {
    std::optional<stormcrest::core::ConfigurationImage> image;
    Outcome outcome;
};

ParsedFile readConfiguration(ConfigurationFileKind kind, const std::filesystem::path& file) {
    const auto read = platform::BoundedFile::read(file, ConfigurationFile::ReadLimit);
    if (!read.ok()) return {std::nullopt, unread(read.fault, file)};
    // The program writes its store whole, at its own size: a longer one is not one it wrote.
    if (kind == ConfigurationFileKind::Store &&
        read.bytes.size() > ConfigurationFile::StoreFileSize) {
        return {std::nullopt, logged(Outcome::TooLong, file)};
    }
    auto parsed = ConfigurationFile::parse(kind, read.bytes);
    return {std::move(parsed.image), logged(outcomeOf(parsed.fault), file)};
}

}  // namespace

Outcome ConfigurationFiles::loadStore(stormcrest::core::KeyboardModel& model) {
    const auto file = SharedFolder::storeFile();
    auto launchPaths = SharedLaunchPaths::located();
    if (!file || !launchPaths) return logged(Outcome::NoSharedFolder, "KFile.ZN3");
    SharedFolder::ensureFolder();
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(*file, error))) {
        return Outcome::NoFile;
    }
    const ParsedFile parsed = readConfiguration(ConfigurationFileKind::Store, *file);
    if (!parsed.image) return parsed.outcome;
    ConfigurationMapper::loadStore(*parsed.image, model);
    for (std::size_t p = 0; p < stormcrest::core::ProfileCount; ++p) {
        stormcrest::core::LaunchPaths::writeFromFile(model, p, *launchPaths);
    }
    return Outcome::Done;
}

Outcome ConfigurationFiles::saveStore(const stormcrest::core::KeyboardModel& model,
                                      stormcrest::core::StoreChange why) {
    return saveStoreImage(ConfigurationMapper::storeImage(model), why);
}

Outcome ConfigurationFiles::saveStoreImage(const stormcrest::core::ConfigurationImage& image,
                                           stormcrest::core::StoreChange why) {
    const auto file = SharedFolder::storeFile();
    if (!file) return logged(Outcome::NoSharedFolder, "KFile.ZN3");
    SharedFolder::ensureFolder();
    const auto bytes = ConfigurationFile::serialize(image);
    StoreHistory::keep(*file, bytes, why);
    return writeBytes(*file, bytes);
}

std::optional<std::filesystem::path> ConfigurationFiles::keepStoreAside() {
    const auto file = SharedFolder::storeFile();
    if (!file) return std::nullopt;
    return platform::FileAside::move(*file, "damaged");
}

bool ConfigurationFiles::storeReplaceable() {
    const auto file = SharedFolder::storeFile();
    if (!file) return false;
    const auto fault = platform::ReplacementCheck::check(*file);
    if (fault == platform::ReplacementCheck::Fault::None) return true;
    if (fault == platform::ReplacementCheck::Fault::NoFolder) return true;
    platform::DebugLog::write(file->string() + ": " +
                              std::string(platform::ReplacementCheck::describe(fault)));
    return false;
}

Outcome ConfigurationFiles::exportProfile(const stormcrest::core::KeyboardModel& model,
                                          std::size_t profile, const std::filesystem::path& file) {
    return writeBytes(
        file, ConfigurationFile::serialize(ConfigurationMapper::profileImage(model, profile)));
}

Outcome ConfigurationFiles::importProfile(stormcrest::core::KeyboardModel& model,
                                          std::size_t profile, const std::filesystem::path& file) {
    const ParsedFile parsed = readConfiguration(ConfigurationFileKind::Profile, file);
    if (!parsed.image) return parsed.outcome;
    ConfigurationMapper::loadProfile(*parsed.image, model, profile);
    // Without a shared folder the launch paths stay in the model only.
    if (auto launchPaths = SharedLaunchPaths::located()) {
        SharedFolder::ensureFolder();
        stormcrest::core::LaunchPaths::writeFromFile(model, profile, *launchPaths);
    }
    return Outcome::Done;
}

Outcome ConfigurationFiles::writeMacro(const std::filesystem::path& file,
                                       const stormcrest::core::TKeySlot& slot) {
    return writeBytes(
        file, stormcrest::core::MacroFile::serialize(stormcrest::core::MacroFile::fromSlot(slot)));
}

std::optional<stormcrest::core::MacroFile::Image> ConfigurationFiles::readMacro(
    const std::filesystem::path& file) {
    const auto read = platform::BoundedFile::read(file, stormcrest::core::MacroFile::ReadLimit);
    if (!read.ok()) {
        unread(read.fault, file);
        return std::nullopt;
    }
    auto parsed = stormcrest::core::MacroFile::parse(read.bytes);
    logged(outcomeOf(parsed.fault), file);
    return parsed.image;
}

const char* ConfigurationFiles::describe(Outcome outcome) {
    switch (outcome) {
        case Outcome::Done:
            return "done";
        case Outcome::NoSharedFolder:
            return "the shared documents folder is not known or not the user's alone";
        case Outcome::NoFile:
            return "there is no such file";
        case Outcome::CannotRead:
            return "cannot be read";
        case Outcome::TooShort:
            return stormcrest::core::describe(FileFault::TooShort);
        case Outcome::TooLong:
            return "file is longer than its format";
        case Outcome::WrongHeader:
            return stormcrest::core::describe(FileFault::WrongHeader);
        case Outcome::CannotWrite:
            return "cannot be written";
    }
    return "unknown";
}

}  // namespace suite
