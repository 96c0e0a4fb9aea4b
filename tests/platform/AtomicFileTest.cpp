#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "TempFolder.h"
#include "platform/posix/AtomicFile.h"

namespace platform::test {

using namespace testsupport;
namespace {

std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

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
    const mode_t oldMask = ::umask(027);
    const bool replaced = AtomicFile::replace(target, asBytes("fresh"));
    ::umask(oldMask);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(TempFolder::readBytes(target), "fresh");
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(temp.entries().size(), 1u);
}

TEST_F(AtomicFileTest, ReplacementKeepsMode) {
    TempFolder::writeBytes(target, "old");
    ::chmod(target.c_str(), 0604);
    ASSERT_TRUE(AtomicFile::replace(target, asBytes("")));
    EXPECT_EQ(TempFolder::readBytes(target), "");
    EXPECT_EQ(modeOf(target), 0604u);
}

TEST_F(AtomicFileTest, LinkedFileReplacedWhereItLives) {
    std::filesystem::create_directory(temp / "real");
    TempFolder::writeBytes(temp / "real" / "file", "old");
    std::filesystem::create_symlink(temp / "real" / "file", target);
    ASSERT_TRUE(AtomicFile::replace(target, asBytes("new")));
    EXPECT_TRUE(std::filesystem::is_symlink(target));
    EXPECT_EQ(TempFolder::readBytes(temp / "real" / "file"), "new");
    EXPECT_EQ(std::filesystem::directory_iterator(temp / "real")->path().filename(), "file");
}

TEST_F(AtomicFileTest, ReadAllGivesBytesOrNothing) {
    const std::string bytes("a\0\xFF\n", 4);
    TempFolder::writeBytes(target, bytes);
    const auto read = AtomicFile::readAll(target);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(read->begin(), read->end()), bytes);
    EXPECT_FALSE(AtomicFile::readAll(temp / "missing"));
    EXPECT_FALSE(AtomicFile::readAll(temp.path()));
}

// The file size limit makes write() fail with EFBIG part way through, after the temporary
// file exists.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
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
    std::function<bool(const TempFolder&)> replace;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class AtomicFileFailure : public AtomicFileTest,
                          public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AtomicFileFailure, LeavesOldFileAndNoTemporary) {
    TempFolder::writeBytes(target, "old content");
    std::filesystem::create_directory(temp / "folder");
    const auto entriesBefore = temp.entries();

    EXPECT_FALSE(GetParam().replace(temp));

    EXPECT_EQ(TempFolder::readBytes(target), "old content");
    EXPECT_EQ(temp.entries().size(), entriesBefore.size());
    EXPECT_TRUE(std::filesystem::is_empty(temp / "folder"));
}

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
         const FileSizeLimit limit(4096);
         return AtomicFile::replace(t / "target.bin", asBytes(Large));
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileFailure, ::testing::ValuesIn(FailureCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AtomicFileTest, ReadOnlyFolderLeavesOldFile) {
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
