#include "packaging/InstallingUser.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace packaging {
namespace {

std::optional<unsigned long> numberFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return std::nullopt;
    const std::string_view digits(text);
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<std::filesystem::path> absoluteFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return std::nullopt;
    std::filesystem::path path(text);
    // A relative XDG folder is ignored, as the desktop conventions say.
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

const passwd* accountWithHome(uid_t uid) {
    const passwd* account = ::getpwuid(uid);
    if (account == nullptr || account->pw_dir == nullptr || *account->pw_dir == '\0') {
        return nullptr;
    }
    return account;
}

std::optional<unsigned long> sudoCallerUid() {
    if (::geteuid() != 0) return std::nullopt;
    const auto uid = numberFromEnvironment("SUDO_UID");
    if (!uid || *uid == 0) return std::nullopt;
    return uid;
}

}  // namespace

InstallingUser::InstallingUser(uid_t uid, gid_t gid, std::filesystem::path dataHome,
                               bool actsForSudoCaller)
    : uid_(uid), gid_(gid), dataHome_(std::move(dataHome)), actsForSudoCaller_(actsForSudoCaller) {}

std::optional<InstallingUser> InstallingUser::detect() {
    if (const auto callerUid = sudoCallerUid()) return sudoCaller(static_cast<uid_t>(*callerUid));
    return currentUser();
}

// Under sudo, HOME and XDG_DATA_HOME may be root's or the caller's, depending on the sudoers
// setup; the account database is the one answer that does not depend on it.
std::optional<InstallingUser> InstallingUser::sudoCaller(uid_t uid) {
    const passwd* account = accountWithHome(uid);
    if (account == nullptr) return std::nullopt;
    const auto callerGid = numberFromEnvironment("SUDO_GID");
    const gid_t gid = callerGid ? static_cast<gid_t>(*callerGid) : account->pw_gid;
    return InstallingUser(uid, gid, std::filesystem::path(account->pw_dir) / ".local" / "share",
                          true);
}

std::optional<InstallingUser> InstallingUser::currentUser() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (auto dataHome = absoluteFromEnvironment("XDG_DATA_HOME")) {
        return InstallingUser(uid, gid, *dataHome, false);
    }
    auto home = absoluteFromEnvironment("HOME");
    if (!home) {
        const passwd* account = accountWithHome(uid);
        if (account == nullptr) return std::nullopt;
        home = std::filesystem::path(account->pw_dir);
    }
    return InstallingUser(uid, gid, *home / ".local" / "share", false);
}

}  // namespace packaging
