#include "platform/posix/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/posix/AtomicFileCalls.h"
#include "platform/posix/DebugLog.h"

namespace platform {
namespace {

// The umask cannot be read without setting it; /proc avoids the window in which another thread
// would create files with a zero mask.
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

mode_t modeForReplacement(const std::filesystem::path& target) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0) return info.st_mode & 07777;
    return static_cast<mode_t>(0666) & ~currentUmask();
}

bool writeFully(AtomicFileCalls& calls, int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = calls.write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

void syncFolderBestEffort(AtomicFileCalls& calls, const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    calls.fsync(fd);
    ::close(fd);
}

bool isLink(const std::filesystem::path& file) {
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string temporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".partial-";
}

// A temporary file nobody holds locked was left by a write that was killed: remove it. A live
// writer holds its lock from creation to rename.
void removeAbandonedTemporaries(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || name.size() != prefix.size() + 6) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(entry.path().c_str());
        }
        ::close(fd);
    }
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

bool AtomicFile::replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    AtomicFileCalls system;
    return replace(target, bytes, system);
}

bool AtomicFile::replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                         AtomicFileCalls& calls) {
    // A link could lead the bytes anywhere (a start-up file, another user's file): never follow.
    if (isLink(target)) {
        DebugLog::write(target.string() + " is a symbolic link; not replaced");
        return false;
    }
    const std::filesystem::path folder = folderOf(target);
    const std::string prefix = temporaryPrefix(target);
    removeAbandonedTemporaries(folder, prefix);
    std::string temporary = (folder / (prefix + "XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    ::flock(fd, LOCK_EX);

    const bool written = ::fchmod(fd, modeForReplacement(target)) == 0 &&
                         writeFully(calls, fd, bytes) && calls.fsync(fd) == 0;
    const bool renamed = written && calls.rename(temporary.c_str(), target.c_str()) == 0;
    if (!renamed) ::unlink(temporary.c_str());
    // Closing releases the lock only now, so no cleaner takes the file for abandoned before.
    ::close(fd);
    if (!renamed) return false;
    syncFolderBestEffort(calls, folder);
    return true;
}

}  // namespace platform
