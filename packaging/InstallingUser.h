#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace packaging {

// Whom an install is for: the user running it, or, when root runs it through sudo, the user who
// called sudo. Their data folder is where the shared documents folder goes by default.
class InstallingUser {
  public:
    // nullopt when no data folder can be found for that user; never falls back to root's.
    static std::optional<InstallingUser> detect();

    uid_t uid() const { return uid_; }
    gid_t gid() const { return gid_; }
    const std::filesystem::path& dataHome() const { return dataHome_; }
    // True when the install runs as root for someone else, whose files must stay theirs.
    bool actsForSudoCaller() const { return actsForSudoCaller_; }

  private:
    InstallingUser(uid_t uid, gid_t gid, std::filesystem::path dataHome, bool actsForSudoCaller);

    static std::optional<InstallingUser> sudoCaller(uid_t uid);
    static std::optional<InstallingUser> currentUser();

    uid_t uid_;
    gid_t gid_;
    std::filesystem::path dataHome_;
    bool actsForSudoCaller_;
};

}  // namespace packaging
