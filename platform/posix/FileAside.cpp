#include "platform/posix/FileAside.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "platform/posix/DebugLog.h"

namespace platform {
namespace {

// Far more than one program could set aside within a second.
constexpr int MaxCounter = 1000;

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(text, length);
}

bool present(const std::filesystem::path& file) {
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0;
}

// Never replaces what is at `to`. Where the file system cannot refuse that itself, a look
// first does: the folder is the user's own, so nobody else puts a file there in between.
int renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (present(to)) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace

std::optional<std::filesystem::path> FileAside::move(const std::filesystem::path& file,
                                                     std::string_view mark) {
    if (!present(file)) return std::nullopt;
    const std::string stem = file.filename().string() + "." + std::string(mark) + "-" + timeStamp();
    for (int counter = 1; counter <= MaxCounter; ++counter) {
        std::filesystem::path aside = file;
        aside.replace_filename(counter == 1 ? stem : stem + "-" + std::to_string(counter));
        if (renameWithoutReplacing(file, aside) == 0) return aside;
        if (errno != EEXIST) break;
    }
    DebugLog::write(file.string() + ": could not be moved aside");
    return std::nullopt;
}

}  // namespace platform
