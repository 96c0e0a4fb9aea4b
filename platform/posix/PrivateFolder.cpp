/*
 * ensure creates the folder with mode 0700 unless it already exists, then runs check on it either
 * way. check uses lstat, so a link is reported rather than followed, and it asks for a directory
 * owned by the effective user with no group or other bits set. makeMissingParents only creates
 * ancestors, and it ignores their failures.
 */
#include "platform/posix/PrivateFolder.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace platform {

std::string PrivateFolder::ensure(const std::filesystem::path& folder) {
    // EEXIST falls through to check, so a folder that already exists passes only under the same
    // rules as a new one.
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        return folder.string() + " cannot be created: " + std::strerror(errno);
    }
    return check(folder);
}

void PrivateFolder::makeMissingParents(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    // For "/a/b/c" the loop tries "/", "/a" and "/a/b" in that order; those that already exist
    // just fail with EEXIST.
    const auto parent = folder.lexically_normal().parent_path();
    for (const auto& part : parent) {
        partial /= part;
        // A failure shows when the folder itself is made.
        ::mkdir(partial.c_str(), S_IRWXU);
    }
}

std::string PrivateFolder::check(const std::filesystem::path& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        return folder.string() + " cannot be read: " + std::strerror(errno);
    }
    if (S_ISLNK(info.st_mode)) return folder.string() + " is a symbolic link";
    if (!S_ISDIR(info.st_mode)) return folder.string() + " is not a folder";
    // The effective uid is the one whose rights the process's later file work will use.
    if (info.st_uid != ::geteuid()) return folder.string() + " belongs to another user";
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return folder.string() + " can be entered by other users";
    }
    return {};
}

}  // namespace platform
