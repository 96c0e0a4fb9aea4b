#include "suite/SharedLaunchPaths.h"

#include "suite/LaunchPathFile.h"
#include "suite/SharedFolder.h"

namespace suite {

bool SharedLaunchPaths::write(std::size_t profile, std::size_t slot, std::u16string_view path) {
    const auto file = SharedFolder::launchPathFile();
    return file && LaunchPathFile(*file).write(profile, slot, path);
}

std::u16string SharedLaunchPaths::read(std::size_t profile, std::size_t slot) const {
    const auto file = SharedFolder::launchPathFile();
    return file ? LaunchPathFile(*file).read(profile, slot) : u" ";
}

bool SharedLaunchPaths::launchPathFileFound() const { return SharedFolder::launchPathFile().has_value(); }

}  // namespace suite
