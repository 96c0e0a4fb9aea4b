/*
 * check runs lstat on the target itself, so a link or a folder at the path is caught without being
 * followed; a missing target, or any other kind of file, goes on to the folder check. That check
 * uses stat, which follows links, and asks for a directory the effective user can both write and
 * search. describe turns each fault into a phrase for messages.
 */
#include "platform/posix/ReplacementCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::filesystem::path folderOf(const std::filesystem::path& file) {
    // A bare name such as "app.ini" has no parent path, so its folder is the current one.
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The temporary file is created in the folder and renamed there: both need write and search.
ReplacementCheck::Fault checkFolder(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return ReplacementCheck::Fault::NoFolder;
    }
    // AT_EACCESS tests with the effective ids, which the later create and rename run under.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return ReplacementCheck::Fault::FolderNotWritable;
    }
    return ReplacementCheck::Fault::None;
}

}  // namespace

ReplacementCheck::Fault ReplacementCheck::check(const std::filesystem::path& target) {
    struct stat info {};
    // A failed lstat, such as for a target not yet there, is no fault, as a new file may be
    // created.
    if (::lstat(target.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) return Fault::IsLink;
        if (S_ISDIR(info.st_mode)) return Fault::IsFolder;
    }
    return checkFolder(folderOf(target));
}

std::string_view ReplacementCheck::describe(Fault fault) {
    switch (fault) {
        case Fault::None:
            return "can be written";
        case Fault::NoFolder:
            return "its folder does not exist";
        case Fault::FolderNotWritable:
            return "its folder cannot be written";
        case Fault::IsFolder:
            return "is a folder";
        case Fault::IsLink:
            return "is a symbolic link, which is never written through";
    }
    // Reached only for a value outside the enumerators, since every case above returns.
    return "cannot be written";
}

}  // namespace platform
