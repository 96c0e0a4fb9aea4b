#include "platform/posix/DetachedSpawner.h"

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/posix/DebugLog.h"

extern char** environ;

namespace platform {
namespace {

// Everything the children need, made before the fork: after it they make only
// async-signal-safe calls, as another thread may hold a lock in the copied memory.
struct Launch {
    const char* file;
    char* const* argv;
    const char* folder;  // nullptr keeps ours
    int report;          // write end of the pipe that carries an errno back
    int lastDescriptor;
};

bool isExecutableFile(const std::string& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(file.c_str(), X_OK) == 0;
}

void reportError(int report, int error) {
    [[maybe_unused]] const ssize_t written = ::write(report, &error, sizeof error);
}

// Our handlers and blocked signals are no business of the started program.
void resetSignals() {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    for (int number = 1; number < NSIG; ++number) ::sigaction(number, &fallback, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Descriptors opened without close-on-exec (ours or a library's) must not reach the program.
void markDescriptorsCloseOnExec(int lastDescriptor) {
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
    for (int fd = 3; fd <= lastDescriptor; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// A detached program must not read our terminal.
void detachStandardInput() {
    const int null = ::open("/dev/null", O_RDONLY);
    if (null > 0) {
        ::dup2(null, 0);
        ::close(null);
    }
}

[[noreturn]] void runProgram(const Launch& launch) {
    if (launch.folder != nullptr && ::chdir(launch.folder) != 0) {
        reportError(launch.report, errno);
        ::_exit(127);
    }
    detachStandardInput();
    markDescriptorsCloseOnExec(launch.lastDescriptor);
    ::execve(launch.file, launch.argv, environ);
    reportError(launch.report, errno);
    ::_exit(127);
}

// The intermediate exits as soon as the program is forked, so init adopts and reaps it.
[[noreturn]] void runIntermediate(const Launch& launch) {
    resetSignals();
    ::setsid();
    const pid_t program = ::fork();
    if (program == 0) runProgram(launch);
    if (program < 0) reportError(launch.report, errno);
    ::_exit(program < 0 ? 1 : 0);
}

int lastDescriptor() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 65535;
    return static_cast<int>(limit.rlim_cur) - 1;
}

// 0 once the program runs, else the errno of the step that failed.
int readOutcome(int report) {
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

void reap(pid_t child) {
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Forks the intermediate with every signal blocked, so no handler of ours runs in the copy.
int startDetached(Launch launch) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return errno;
    launch.report = pipe[1];
    sigset_t all;
    sigset_t previous;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t intermediate = ::fork();
    if (intermediate == 0) runIntermediate(launch);
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::close(pipe[1]);
    const int error = intermediate < 0 ? forkError : readOutcome(pipe[0]);
    ::close(pipe[0]);
    if (intermediate > 0) reap(intermediate);
    return error;
}

std::vector<char*> argumentPointers(const std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (const auto& argument : arguments) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

std::optional<std::string> DetachedSpawner::resolve(const std::string& program) {
    if (program.empty()) return std::nullopt;
    if (program.find('/') != std::string::npos) return program;
    const char* variable = std::getenv("PATH");
    std::string_view folders = variable != nullptr ? variable : "/bin:/usr/bin";
    while (true) {
        const std::size_t end = folders.find(':');
        const std::string_view folder = folders.substr(0, end);
        const std::string candidate =
            (folder.empty() ? std::string(".") : std::string(folder)) + "/" + program;
        if (isExecutableFile(candidate)) return candidate;
        if (end == std::string_view::npos) return std::nullopt;
        folders.remove_prefix(end + 1);
    }
}

bool DetachedSpawner::spawn(const std::string& program, const std::vector<std::string>& arguments,
                            const std::filesystem::path& workingFolder) {
    const auto file = resolve(program);
    if (!file || arguments.empty()) {
        DebugLog::write("cannot start " + program + ": not found");
        return false;
    }
    const auto argv = argumentPointers(arguments);
    const std::string folder = workingFolder.string();
    const int error =
        startDetached({file->c_str(), argv.data(), folder.empty() ? nullptr : folder.c_str(), -1,
                       lastDescriptor()});
    if (error != 0) DebugLog::write("cannot start " + *file + ": " + std::strerror(error));
    return error == 0;
}

}  // namespace platform
