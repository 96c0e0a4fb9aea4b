#include "stormctl/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/AtomicFile.h"
#include "platform/posix/ReplacementCheck.h"
#include "stormctl/InputError.h"

namespace stormctl {
namespace {

std::string kindFault(mode_t mode) {
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, which is never replaced";
    if (S_ISFIFO(mode)) return "is a FIFO, which is never replaced";
    if (S_ISSOCK(mode)) return "is a socket, which is never replaced";
    return "is not a regular file, which is never replaced";
}

// The superuser passes every permission check: a file nobody may write is read-only to it too.
bool writable(const std::string& path, mode_t mode) {
    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

std::string OutputFile::fault() const {
    const auto place = platform::ReplacementCheck::check(path_);
    if (place != platform::ReplacementCheck::Fault::None) {
        return std::string(platform::ReplacementCheck::describe(place));
    }
    struct stat info {};
    if (::lstat(path_.c_str(), &info) != 0) return {};
    if (!S_ISREG(info.st_mode)) return kindFault(info.st_mode);
    if (!replaceReadOnly_ && !writable(path_, info.st_mode)) {
        return "is read-only; --force replaces it";
    }
    return {};
}

void OutputFile::check(std::string_view what) const {
    if (path_.empty()) throw InputError("the output file's name is empty");
    if (const auto why = fault(); !why.empty()) {
        throw InputError(path_ + ": cannot write " + std::string(what) + " here: " + why);
    }
}

void OutputFile::write(std::span<const std::uint8_t> bytes, std::string_view what) const {
    check(what);
    if (!platform::AtomicFile::replace(path_, bytes))
        throw InputError(path_ + ": cannot write file");
}

}  // namespace stormctl
