#include "suite/ConfigurationFiles.h"

#include <string>

#include "core/ConfigurationFile.h"
#include "core/ConfigurationMapper.h"
#include "platform/posix/AtomicFile.h"
#include "platform/posix/BoundedFile.h"
#include "platform/posix/DebugLog.h"
#include "suite/LaunchPathFile.h"
#include "suite/SharedFolder.h"

namespace suite {
namespace {

using stormcrest::core::ConfigurationFile;
using stormcrest::core::ConfigurationFileKind;
using stormcrest::core::ConfigurationMapper;
using stormcrest::core::FileFault;
using Outcome = ConfigurationFiles::Outcome;

// Stands in for the launch-path file when there is no shared folder to keep it in.
class NoLaunchPathStore : public stormcrest::core::LaunchPathStore {
  public:
    bool write(std::size_t, std::size_t, std::u16string_view) override { return false; }
    std::u16string read(std::size_t, std::size_t) const override { return u" "; }
};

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
    auto parsed = ConfigurationFile::parse(kind, read.bytes);
    return {std::move(parsed.image), logged(outcomeOf(parsed.fault), file)};
}

}  // namespace

Outcome ConfigurationFiles::loadStore(stormcrest::core::KeyboardModel& model) {
    const auto file = SharedFolder::storeFile();
    const auto paths = SharedFolder::launchPathFile();
    if (!file || !paths) return logged(Outcome::NoSharedFolder, "KFile.ZN3");
    SharedFolder::ensureFolder();
    const ParsedFile parsed = readConfiguration(ConfigurationFileKind::Store, *file);
    if (!parsed.image) return parsed.outcome;
    LaunchPathFile launchPaths(*paths);
    ConfigurationMapper::loadStore(*parsed.image, model, launchPaths);
    return Outcome::Done;
}

Outcome ConfigurationFiles::saveStore(const stormcrest::core::KeyboardModel& model) {
    const auto file = SharedFolder::storeFile();
    if (!file) return logged(Outcome::NoSharedFolder, "KFile.ZN3");
    SharedFolder::ensureFolder();
    return writeBytes(*file, ConfigurationFile::serialize(ConfigurationMapper::storeImage(model)));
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
    if (const auto paths = SharedFolder::launchPathFile()) {
        SharedFolder::ensureFolder();
        LaunchPathFile launchPaths(*paths);
        ConfigurationMapper::loadProfile(*parsed.image, model, profile, launchPaths);
    } else {
        NoLaunchPathStore noPaths;
        ConfigurationMapper::loadProfile(*parsed.image, model, profile, noPaths);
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
            return "the shared documents folder is not set";
        case Outcome::CannotRead:
            return "cannot be read";
        case Outcome::TooShort:
            return stormcrest::core::describe(FileFault::TooShort);
        case Outcome::WrongHeader:
            return stormcrest::core::describe(FileFault::WrongHeader);
        case Outcome::CannotWrite:
            return "cannot be written";
    }
    return "unknown";
}

}  // namespace suite
