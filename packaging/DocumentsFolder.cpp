#include "packaging/DocumentsFolder.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace packaging {
namespace {

std::string describeError(int error) {
    return std::generic_category().message(error);
}

std::filesystem::path withoutTrailingSeparator(const std::filesystem::path& folder) {
    const auto normal = folder.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

std::optional<std::string> makeOwnedFolderPrivate(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP || error == ENOTDIR) {
            return folder.string() + " is a link or not a folder; refusing to use it";
        }
        return "cannot open " + folder.string() + ": " + describeError(error);
    }
    struct stat info {};
    std::optional<std::string> problem;
    if (::fstat(fd, &info) != 0) {
        problem = "cannot inspect " + folder.string() + ": " + describeError(errno);
    } else if (info.st_uid != ::geteuid()) {
        problem = folder.string() + " belongs to user " + std::to_string(info.st_uid) +
                  ", not to user " + std::to_string(::geteuid());
    } else if (::fchmod(fd, S_IRWXU) != 0) {
        problem = "cannot set mode 0700 on " + folder.string() + ": " + describeError(errno);
    }
    ::close(fd);
    return problem;
}

bool becomeUser(uid_t uid, gid_t gid) {
    return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 &&
           ::geteuid() == uid && ::getegid() == gid;
}

[[noreturn]] void createInChild(const std::filesystem::path& folder, uid_t uid, gid_t gid,
                                int reportFd) {
    std::optional<std::string> problem;
    if (!becomeUser(uid, gid)) {
        problem = "cannot act as user " + std::to_string(uid) + ": " + describeError(errno);
    } else {
        problem = DocumentsFolder::createPrivate(folder);
    }
    if (problem) {
        const ssize_t ignored = ::write(reportFd, problem->data(), problem->size());
        static_cast<void>(ignored);
    }
    ::_exit(problem ? 1 : 0);
}

std::string readAll(int fd) {
    std::string text;
    std::array<char, 512> chunk{};
    for (;;) {
        const ssize_t count = ::read(fd, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return text;
        text.append(chunk.data(), static_cast<std::size_t>(count));
    }
}

int waitForExit(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::filesystem::path DocumentsFolder::defaultFor(const InstallingUser& user) {
    return user.dataHome() / "stormcrest";
}

std::optional<std::string> DocumentsFolder::createPrivate(const std::filesystem::path& requested) {
    if (!requested.is_absolute()) return requested.string() + " is not an absolute path";
    const auto folder = withoutTrailingSeparator(requested);
    std::error_code error;
    std::filesystem::create_directories(folder.parent_path(), error);
    if (error) return "cannot create " + folder.parent_path().string() + ": " + error.message();
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        return "cannot create " + folder.string() + ": " + describeError(errno);
    }
    return makeOwnedFolderPrivate(folder);
}

std::optional<std::string> DocumentsFolder::createPrivateAs(const std::filesystem::path& folder,
                                                            uid_t uid, gid_t gid) {
    std::array<int, 2> report{};
    if (::pipe2(report.data(), O_CLOEXEC) != 0)
        return "cannot create a pipe: " + describeError(errno);
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return "cannot start a process: " + describeError(error);
    }
    if (child == 0) {
        ::close(report[0]);
        createInChild(folder, uid, gid, report[1]);
    }
    ::close(report[1]);
    const std::string problem = readAll(report[0]);
    ::close(report[0]);
    const int exitCode = waitForExit(child);
    if (exitCode == 0) return std::nullopt;
    if (!problem.empty()) return problem;
    return "creating " + folder.string() + " as user " + std::to_string(uid) + " failed";
}

}  // namespace packaging
