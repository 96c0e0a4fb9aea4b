/*
 * Every call locates the launch-path file afresh through SharedFolder and forwards to a
 * LaunchPathFile built on that path, so a folder that appears or stops passing its checks between
 * calls is noticed.
 */
#include "suite/SharedLaunchPaths.h"

#include "suite/SharedFolder.h"

namespace suite {

std::optional<LaunchPathFile> SharedLaunchPaths::located() {
    const auto file = SharedFolder::launchPathFile();
    return file ? std::optional<LaunchPathFile>(*file) : std::nullopt;
}

bool SharedLaunchPaths::write(std::size_t profile, std::size_t slot, std::u16string_view path) {
    auto file = located();
    return file && file->write(profile, slot, path);
}

bool SharedLaunchPaths::writeProfile(std::size_t profile, const ProfilePaths& paths) {
    auto file = located();
    // Without a located file this reports success, unlike write, which reports failure.
    return !file || file->writeProfile(profile, paths);
}

std::u16string SharedLaunchPaths::read(std::size_t profile, std::size_t slot) const {
    const auto file = located();
    // The same single-space answer that LaunchPathFile gives for a missing entry.
    return file ? file->read(profile, slot) : u" ";
}

bool SharedLaunchPaths::launchPathFileFound() const {
    return located().has_value();
}

}  // namespace suite
