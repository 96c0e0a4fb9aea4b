#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "packaging/InstallingUser.h"

namespace packaging {

// The shared documents folder named in the machine hive. A launch path stored in it decides what
// runs, so it must be writable by its user alone: a real folder, owned by them, mode 0700.
class DocumentsFolder {
  public:
    static std::filesystem::path defaultFor(const InstallingUser& user);

    // Creates the folder and its missing parents, or takes over the one there, and makes it 0700.
    // Refuses a link, a file, or a folder of someone else. The problem, or nullopt when done.
    static std::optional<std::string> createPrivate(const std::filesystem::path& folder);

    // The same with another user's identity, in a child process: only what that user may create
    // gets created, through that user's own links, and it belongs to them. Needs root.
    static std::optional<std::string> createPrivateAs(const std::filesystem::path& folder,
                                                      uid_t uid, gid_t gid);
};

}  // namespace packaging
