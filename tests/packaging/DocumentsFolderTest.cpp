/*
 * Tests DocumentsFolder against what an install may find where its data folder goes: nothing, an
 * earlier folder with content, a link, or a plain file. A real folder, new or old, must end
 * owner-only (0700) with its content kept. A link or a file must be refused with a message naming
 * the path, and left as it was. The sudo cases run only as root. They create the folder for
 * another uid and gid, and check that a link planted in the path cannot move it into a root-only
 * folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "TempFolder.h"
#include "packaging/DocumentsFolder.h"

namespace packaging {

using namespace testsupport;
namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

// PrivateMode is 0700. OpenMode is 0755, a folder other users can list and enter.
constexpr fs::perms PrivateMode = fs::perms::owner_all;
constexpr fs::perms OpenMode = fs::perms::owner_all | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec;

// symlink_status reads a link's own mode rather than its target's. The mask keeps only the
// permission bits.
fs::perms modeOf(const fs::path& path) {
    return fs::symlink_status(path).permissions() & fs::perms::mask;
}

// what labels the case in traces. prepare builds the state inside a fresh TempFolder. accepted
// says whether createPrivate must succeed.
struct ExistingState {
    const char* what;
    std::function<void(const TempFolder&)> prepare;
    bool accepted;
};

// What the install may find where the folder goes, and whether it takes it.
const ExistingState States[] = {
    {"nothing, nor its parents", [](const TempFolder&) {}, true},
    {"an open folder of an earlier install",
     [](const TempFolder& temp) {
         fs::create_directories(temp / "data" / "stormcrest" / "ZentorVyrel");
         TempFolder::writeBytes(temp / "data" / "stormcrest" / "ZentorVyrel" / "KFile.ZN3", "kept");
         // Opens only the target folder to 0755, so a pass shows createPrivate tightening a folder
         // it found.
         fs::permissions(temp / "data" / "stormcrest", OpenMode);
     },
     true},
    {"a link to another folder",
     [](const TempFolder& temp) {
         fs::create_directories(temp / "elsewhere");
         // The link target is opened to 0755, so a chmod that followed the link would show up as a
         // changed mode on elsewhere.
         fs::permissions(temp / "elsewhere", OpenMode);
         fs::create_directories(temp / "data");
         fs::create_directory_symlink(temp / "elsewhere", temp / "data" / "stormcrest");
     },
     false},
    {"a file",
     [](const TempFolder& temp) {
         fs::create_directories(temp / "data");
         TempFolder::writeBytes(temp / "data" / "stormcrest", "kept");
     },
     false},
};

// Each state gets its own TempFolder. createPrivate gives an empty result on success and a message
// on refusal.
TEST(DocumentsFolderTest, TakesOnlyARealFolderAndMakesItPrivate) {
    for (const auto& state : States) {
        SCOPED_TRACE(state.what);
        TempFolder temp;
        state.prepare(temp);
        const fs::path folder = temp / "data" / "stormcrest";

        const auto problem = DocumentsFolder::createPrivate(folder);

        if (state.accepted) {
            ASSERT_FALSE(problem) << *problem;
            // symlink_status makes a link at the path fail this check even when it points at a
            // folder.
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder)));
            EXPECT_EQ(modeOf(folder), PrivateMode);
        } else {
            ASSERT_TRUE(problem);
            EXPECT_NE(problem->find(folder.string()), std::string::npos) << *problem;
        }
    }
}

TEST(DocumentsFolderTest, RefusalLeavesWhatWasThereAlone) {
    TempFolder temp;
    // Picks the link and file states by index, 2 and 3, so reordering States changes what this
    // test covers.
    States[2].prepare(temp);
    ASSERT_TRUE(DocumentsFolder::createPrivate(temp / "data" / "stormcrest"));
    EXPECT_EQ(modeOf(temp / "elsewhere"), OpenMode);

    TempFolder withFile;
    States[3].prepare(withFile);
    ASSERT_TRUE(DocumentsFolder::createPrivate(withFile / "data" / "stormcrest"));
    EXPECT_EQ(TempFolder::readBytes(withFile / "data" / "stormcrest"), "kept");
}

TEST(DocumentsFolderTest, EarlierContentSurvives) {
    TempFolder temp;
    States[1].prepare(temp);
    // The trailing slash checks that a path ending in a separator is taken as the same folder.
    ASSERT_FALSE(DocumentsFolder::createPrivate(temp / "data" / "stormcrest/"));
    EXPECT_EQ(TempFolder::readBytes(temp / "data" / "stormcrest" / "ZentorVyrel" / "KFile.ZN3"),
              "kept");
    EXPECT_EQ(modeOf(temp / "data" / "stormcrest"), PrivateMode);
}

TEST(DocumentsFolderTest, RelativeFolderIsRefused) {
    EXPECT_TRUE(DocumentsFolder::createPrivate("data/stormcrest"));
}

// Under sudo the folder is created as the calling user: it is theirs, and it cannot land where
// that user could not create it, even by way of a link the user planted.
class DocumentsFolderForSudoCaller : public ::testing::Test {
  protected:
    // The folder is created for this uid and gid, and ownership is checked by number only.
    static constexpr uid_t CallerUid = 65534;
    static constexpr gid_t CallerGid = 65534;

    // Changing a file's owner needs root. home is made 0777 so the caller's uid may create below
    // it. rootonly is 0755, so only root may create there.
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
        fs::permissions(temp.path(), OpenMode);
        fs::create_directories(temp / "home");
        fs::permissions(temp / "home", fs::perms::all);
        fs::create_directories(temp / "rootonly");
        fs::permissions(temp / "rootonly", OpenMode);
    }

    // lstat describes the path itself and not a link's target. If lstat fails, the zero-filled
    // struct comes back.
    static struct stat statusOf(const fs::path& path) {
        struct stat info {};
        ::lstat(path.c_str(), &info);
        return info;
    }

    TempFolder temp;
};

// The missing .local and share folders are created too. share, the folder's parent, must also
// belong to the caller.
TEST_F(DocumentsFolderForSudoCaller, FolderBelongsToTheCaller) {
    const fs::path folder = temp / "home" / ".local" / "share" / "stormcrest";
    const auto problem = DocumentsFolder::createPrivateAs(folder, CallerUid, CallerGid);
    ASSERT_FALSE(problem) << *problem;
    EXPECT_EQ(statusOf(folder).st_uid, CallerUid);
    EXPECT_EQ(statusOf(folder).st_gid, CallerGid);
    EXPECT_EQ(statusOf(folder.parent_path()).st_uid, CallerUid);
    EXPECT_EQ(modeOf(folder), PrivateMode);
}

// share is a link into rootonly, where the caller could not create anything. The call must fail,
// and rootonly must stay without the folder.
TEST_F(DocumentsFolderForSudoCaller, LinkIntoAFolderOfRootGivesNothingAway) {
    fs::create_directories(temp / "home" / ".local");
    fs::create_directory_symlink(temp / "rootonly", temp / "home" / ".local" / "share");
    const auto problem = DocumentsFolder::createPrivateAs(
        temp / "home" / ".local" / "share" / "stormcrest", CallerUid, CallerGid);
    ASSERT_TRUE(problem);
    EXPECT_FALSE(fs::exists(temp / "rootonly" / "stormcrest"));
}

// The folder was made by root, the test's own user, so the refusal must name owner uid 0.
TEST_F(DocumentsFolderForSudoCaller, FolderOfAnotherUserIsRefused) {
    fs::create_directories(temp / "home" / "stormcrest");
    const auto problem =
        DocumentsFolder::createPrivateAs(temp / "home" / "stormcrest", CallerUid, CallerGid);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("belongs to user 0"), std::string::npos) << *problem;
}

}  // namespace
}  // namespace packaging
