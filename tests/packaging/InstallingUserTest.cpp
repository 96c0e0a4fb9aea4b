/*
 * Checks which user InstallingUser::detect says an install acts for, and where that user's data
 * folder is. Without SUDO_UID it is the effective user. The data folder is XDG_DATA_HOME when that
 * is set, non-empty and absolute, and HOME/.local/share otherwise. Under sudo, tested only as
 * root, the user is the uid and gid from SUDO_UID and SUDO_GID. The data folder then comes from
 * that user's passwd home, not from the HOME or XDG_DATA_HOME left by sudo.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "ScopedEnvironment.h"
#include "packaging/InstallingUser.h"

namespace packaging {

using namespace testsupport;
namespace {

using testsupport::ScopedEnvironment;

// xdgDataHome and home are the two variables' values for one case, nullopt where unset.
struct EnvironmentCase {
    const char* what;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expectedDataHome;
};

TEST(InstallingUserTest, DataFolderOfTheUserRunningTheInstall) {
    const EnvironmentCase cases[] = {
        {"XDG_DATA_HOME wins", "/srv/data", "/home/ada", "/srv/data"},
        {"HOME without XDG_DATA_HOME", std::nullopt, "/home/ada", "/home/ada/.local/share"},
        {"an empty XDG_DATA_HOME counts as unset", "", "/home/ada", "/home/ada/.local/share"},
        {"a relative XDG_DATA_HOME is ignored", "data", "/home/ada", "/home/ada/.local/share"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        ScopedEnvironment environment;
        environment.set("SUDO_UID", std::nullopt);
        environment.set("XDG_DATA_HOME", testCase.xdgDataHome);
        environment.set("HOME", testCase.home);

        const auto user = InstallingUser::detect();

        ASSERT_TRUE(user);
        EXPECT_EQ(user->dataHome(), testCase.expectedDataHome);
        // Without sudo the user is the process's own effective uid.
        EXPECT_EQ(user->uid(), ::geteuid());
        EXPECT_FALSE(user->actsForSudoCaller());
    }
}

TEST(InstallingUserTest, UnderSudoTheCallerNotRoot) {
    if (::geteuid() != 0) GTEST_SKIP() << "sudo makes the install run as root";
    // The nobody account's passwd entry supplies the caller's uid, gid and home folder to expect.
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ScopedEnvironment environment;
    // sudo may keep root's variables; they must not decide where the caller's folder goes.
    environment.set("HOME", "/root");
    environment.set("XDG_DATA_HOME", "/root/.local/share");
    environment.set("SUDO_UID", std::to_string(nobody->pw_uid));
    environment.set("SUDO_GID", std::to_string(nobody->pw_gid));

    const auto user = InstallingUser::detect();

    ASSERT_TRUE(user);
    EXPECT_TRUE(user->actsForSudoCaller());
    EXPECT_EQ(user->uid(), nobody->pw_uid);
    EXPECT_EQ(user->gid(), nobody->pw_gid);
    EXPECT_EQ(user->dataHome(), std::filesystem::path(nobody->pw_dir) / ".local" / "share");
}

}  // namespace
}  // namespace packaging
