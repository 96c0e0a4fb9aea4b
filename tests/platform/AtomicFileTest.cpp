/*
 * Tests AtomicFile::replace, which puts new bytes at a target path through a temporary file. The
 * temporary file is written and synced, then renamed over the target, and the folder is synced
 * after that. RecordingCalls subclasses AtomicFileCalls, the object replace makes its system calls
 * through, and logs each write, fsync and rename with the file it reached, so the order of calls
 * can be asserted. Other tests pin the mode of new and replaced files, the refusal to follow a
 * symbolic link, the removal of abandoned temporaries that no writer holds locked, and failures
 * that must leave the old file and no extra entry.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/posix/AtomicFile.h"
#include "platform/posix/AtomicFileCalls.h"

namespace platform::test {

using namespace testsupport;
namespace {

// Views the characters as bytes without copying, so the text must outlive the span.
std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Keeps only the permission bits (07777 masks off the file type). A failed stat leaves info
// zeroed, so it gives 0.
mode_t modeOf(const std::filesystem::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 07777;
}

class AtomicFileTest : public ::testing::Test {
  protected:
    TempFolder temp;
    std::filesystem::path target = temp / "target.bin";
};

TEST_F(AtomicFileTest, NewFileGetsContentAndModeAfterUmask) {
    // 0666 with the 027 bits cleared is 0640, the mode the test expects for a new file.
    const mode_t oldMask = ::umask(027);
    const bool replaced = AtomicFile::replace(target, asBytes("fresh"));
    ::umask(oldMask);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(TempFolder::readBytes(target), "fresh");
    EXPECT_EQ(modeOf(target), 0640u);
    // Only the target remains, so the temporary file was renamed rather than left behind.
    EXPECT_EQ(temp.entries().size(), 1u);
}

TEST_F(AtomicFileTest, ReplacementKeepsMode) {
    TempFolder::writeBytes(target, "old");
    ::chmod(target.c_str(), 0604);
    // Even an empty replacement must succeed and carry over the old file's mode.
    ASSERT_TRUE(AtomicFile::replace(target, asBytes("")));
    EXPECT_EQ(TempFolder::readBytes(target), "");
    EXPECT_EQ(modeOf(target), 0604u);
}

// Notes each call with the file it reached, as the system resolves it, then makes the call.
class RecordingCalls : public AtomicFileCalls {
  public:
    // The folder is resolved once so it compares equal to the resolved paths that the /proc links
    // and renames give, even when the temporary folder's path runs through a link.
    explicit RecordingCalls(const TempFolder& folder)
        : folder_(std::filesystem::canonical(folder.path())) {}

    ssize_t write(int fd, const void* data, std::size_t size) override {
        const ssize_t written = AtomicFileCalls::write(fd, data, size);
        // Failed or zero-byte writes are not logged, so retries do not add empty entries.
        if (written <= 0) return written;
        const std::string head = "write " + nameOf(fd) + ": ";
        const std::string bytes(static_cast<const char*>(data), static_cast<std::size_t>(written));
        // However many writes it takes, a file's bytes are noted together.
        if (!calls.empty() && calls.back().starts_with(head)) {
            calls.back() += bytes;
        } else {
            calls.push_back(head + bytes);
        }
        return written;
    }
    int fsync(int fd) override {
        calls.push_back("fsync " + nameOf(fd));
        return AtomicFileCalls::fsync(fd);
    }
    int rename(const char* from, const char* to) override {
        calls.push_back("rename " + nameOf(std::filesystem::path(from)) + " to " +
                        nameOf(std::filesystem::path(to)));
        return AtomicFileCalls::rename(from, to);
    }

    std::vector<std::string> calls;

  private:
    std::string nameOf(int fd) const {
        // On Linux, /proc/self/fd/N is a link to the path the descriptor refers to.
        return nameOf(std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)));
    }
    // "folder", "temporary" for a temporary file of target.bin, or the file's name.
    std::string nameOf(const std::filesystem::path& file) const {
        const std::filesystem::path path = std::filesystem::weakly_canonical(file);
        if (path == folder_) return "folder";
        const std::string name = path.filename().string();
        // Paths outside the folder come back whole, so a stray call shows where it went.
        if (path.parent_path() != folder_) return path.string();
        // Temporary files are named ".target.bin.partial-" plus a varying suffix, so all of them
        // collapse to "temporary".
        return name.starts_with(".target.bin.partial-") ? "temporary" : name;
    }

    std::filesystem::path folder_;
};

// The bytes reach the disk before the rename makes them the target, and the rename reaches it
// before the replacement counts as done.
TEST_F(AtomicFileTest, WritesSyncsRenamesThenSyncsTheFolder) {
    // Runs once without a target and once with one; the call order must be the same both times.
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "replacing a file" : "a new file");
        if (existed) TempFolder::writeBytes(target, "old");
        RecordingCalls calls(temp);

        // The recorder is passed as the calls object, so every system call goes through it.
        ASSERT_TRUE(AtomicFile::replace(target, asBytes("new bytes"), calls));

        EXPECT_EQ(calls.calls,
                  (std::vector<std::string>{"write temporary: new bytes", "fsync temporary",
                                            "rename temporary to target.bin", "fsync folder"}));
        EXPECT_EQ(TempFolder::readBytes(target), "new bytes");
        // Removing the result lets each pass decide for itself whether the target exists.
        std::filesystem::remove(target);
    }
}

// A link in the target's place could lead the bytes into a start-up file: it is never followed.
TEST_F(AtomicFileTest, LinkIsNeitherFollowedNorReplaced) {
    std::filesystem::create_directory(temp / "real");
    TempFolder::writeBytes(temp / "real" / "file", "kept");
    std::filesystem::create_symlink(temp / "real" / "file", target);
    EXPECT_FALSE(AtomicFile::replace(target, asBytes("new")));
    EXPECT_TRUE(std::filesystem::is_symlink(target));
    EXPECT_EQ(TempFolder::readBytes(temp / "real" / "file"), "kept");
    // Two entries remain, the link and the "real" folder, so no temporary file was left.
    EXPECT_EQ(temp.entries().size(), 2u);
}

// A write killed before its rename leaves its temporary file; the next write there removes it,
// but never one that a live writer still holds.
TEST_F(AtomicFileTest, NextWriteRemovesAbandonedTemporariesOnly) {
    // The suffixes of the first two names have six characters and "notours" has seven. The test
    // expects the third left alone, so only names whose suffix has the temporary files' shape are
    // candidates for removal.
    const auto abandoned = temp / ".target.bin.partial-AbCdEf";
    const auto live = temp / ".target.bin.partial-LiveOn";
    const auto unrelated = temp / ".target.bin.partial-notours";
    TempFolder::writeBytes(abandoned, "half");
    TempFolder::writeBytes(live, "busy");
    TempFolder::writeBytes(unrelated, "other");
    const int holder = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // The exclusive lock is what marks this file as held by a live writer.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    ASSERT_TRUE(AtomicFile::replace(target, asBytes("whole")));
    ::close(holder);
    EXPECT_FALSE(std::filesystem::exists(abandoned));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(unrelated));
    EXPECT_EQ(TempFolder::readBytes(target), "whole");
}

// The file size limit makes write() fail with EFBIG part way through, after the temporary
// file exists.
class FileSizeLimit {
  public:
    // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the process.
    // Only the soft limit is lowered, so it can be raised back without privilege.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the limit and the signal handler that the constructor saved.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

struct FailureCase {
    const char* name;
    // Runs one failing replace against the test's folder and returns its result.
    std::function<bool(const TempFolder&)> replace;
};

// Lets gtest print the case's name instead of the raw bytes of the std::function.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class AtomicFileFailure : public AtomicFileTest,
                          public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AtomicFileFailure, LeavesOldFileAndNoTemporary) {
    TempFolder::writeBytes(target, "old content");
    std::filesystem::create_directory(temp / "folder");
    // The entries are the target and "folder"; a failed replace must leave exactly these.
    const auto entriesBefore = temp.entries();

    EXPECT_FALSE(GetParam().replace(temp));

    EXPECT_EQ(TempFolder::readBytes(target), "old content");
    EXPECT_EQ(temp.entries().size(), entriesBefore.size());
    // When the target is the folder, no temporary file may be left inside it.
    EXPECT_TRUE(std::filesystem::is_empty(temp / "folder"));
}

// 64 KiB is far above the 4096-byte limit, so the write fails part way, after the temporary file
// already exists.
const std::string Large(64 * 1024, 'x');

const FailureCase FailureCases[] = {
    {"TargetIsAFolder",
     [](const TempFolder& t) { return AtomicFile::replace(t / "folder", asBytes("new")); }},
    {"FolderMissing",
     [](const TempFolder& t) {
         return AtomicFile::replace(t / "missing" / "target.bin", asBytes("new"));
     }},
    {"WriteFailsPartWay",
     [](const TempFolder& t) {
         // The limit is set for this one call and undone when the lambda returns.
         const FileSizeLimit limit(4096);
         return AtomicFile::replace(t / "target.bin", asBytes(Large));
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileFailure, ::testing::ValuesIn(FailureCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AtomicFileTest, ReadOnlyFolderLeavesOldFile) {
    // Root bypasses permission checks, so the replace would succeed.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder::writeBytes(target, "old content");
    ::chmod(temp.path().c_str(), 0555);
    EXPECT_FALSE(AtomicFile::replace(target, asBytes("new")));
    ::chmod(temp.path().c_str(), 0755);
    EXPECT_EQ(TempFolder::readBytes(target), "old content");
    EXPECT_EQ(temp.entries().size(), 1u);
}

}  // namespace
}  // namespace platform::test
